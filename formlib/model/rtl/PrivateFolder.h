#pragma once

// Checks that a folder, and the way to it, can be changed by no user but the one this process
// runs as, as OpenSSH checks its files: a folder that another user may write into, or a link
// another user made, would let them plant a file of their own, or a link that makes this
// program read or replace a file of their choosing.

#include <string>

#include "rtl/Exception.h"

namespace formlib {

// A folder or file refused for what another user could do with it. Its message names the path
// and the reason: "Unable to use <path>: <reason>".
class EUnsafePath : public Exception {
 public:
  using Exception::Exception;
};

// Throws EUnsafePath unless, following every symbolic link on the way:
//  - each folder on the way to `folder` belongs to this process's user or root, and neither its
//    group nor others may write it, unless it has the sticky bit (as /tmp), which keeps them
//    from renaming or removing what is not theirs;
//  - each link on the way was made by the user or root;
//  - `folder` itself, and a link that names it, belong to the user, and neither group nor
//    others may write it.
// A folder that does not exist yet passes when the folders above it do; whatever cannot be
// looked at is left to the read or write that follows, which then fails.
void RequirePrivateFolder(const std::string& folder);

// RequirePrivateFolder, then makes `folder` and any missing folder above it, each readable and
// writable by the user alone (0700). A folder that cannot be made is left to the write that
// follows.
void MakePrivateFolder(const std::string& folder);

// Throws EUnsafePath when the file at `path` is a symbolic link that another user made (in a
// private folder, that can only be root). A link of the user's own is followed as any other.
void RequireOwnLink(const std::string& path);

}  // namespace formlib
