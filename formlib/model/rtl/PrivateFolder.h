#pragma once

// Checks that a folder, and the way to it, can be changed by no user but the one this process
// runs as, as OpenSSH checks its files: a folder that another user may write into, or a link
// another user made, would let them plant a file of their own, or a link that makes this
// program read or replace a file of their choosing.

#include <sys/stat.h>

#include <string>

#include "rtl/Exception.h"
#include "rtl/FileDescriptor.h"

namespace formlib {

// A folder or file refused for what another user could do with it. Its message names the path
// and the reason: "Unable to use <path>: <reason>".
class EUnsafePath : public Exception {
 public:
  using Exception::Exception;
};

// How the folder at the end of a way is judged.
enum class FolderRule {
  // The user's, and no other user may write it: the settings folder.
  Private,
  // As a folder on the way: root's too, and writable by all when sticky (the folder of a file
  // named by the user, such as one in /tmp).
  OnTheWay,
};

// Walks the way to `folder` from the root one part at a time, each opened without following a
// link (O_NOFOLLOW) relative to the folder before it and judged by fstat on the descriptor held,
// so that what is judged is what the walk goes on from. A symbolic link is followed by its text,
// read from the link itself. Throws EUnsafePath unless:
//  - each folder on the way belongs to this process's user or root, and neither its group nor
//    others may write it, unless it has the sticky bit (as /tmp), which keeps them from
//    renaming or removing what is not theirs;
//  - each link on the way was made by the user or root;
//  - `folder` itself, and a link that names it, are judged by `rule`.
// With `make`, a missing folder is made (mkdirat, readable and writable by the user alone),
// then opened and judged as any other: one that another user made first is refused. Returns
// the folder held open (O_PATH); none when a part is missing and not made, or cannot be looked
// at or made, which is left to the read or write that follows, which then fails.
// Once a folder passes, no other user can change the way to it or put another in its place.
PathDescriptor OpenCheckedFolder(const std::string& folder, FolderRule rule, bool make);

// OpenCheckedFolder(folder, FolderRule::Private, false): a folder that does not exist yet passes
// when the folders above it do.
void RequirePrivateFolder(const std::string& folder);

// OpenCheckedFolder(folder, FolderRule::Private, true): makes `folder` and any missing folder
// above it, each readable and writable by the user alone (0700).
void MakePrivateFolder(const std::string& folder);

// Throws EUnsafePath when the file at `path` is a symbolic link that another user made (in a
// private folder, that can only be root). A link of the user's own is followed as any other.
void RequireOwnLink(const std::string& path);

// Throws EUnsafePath for the file or link at `path`, which `status` describes, as another
// user's: "Unable to use <path>: it belongs to another user (uid N)", or for a link "it is a
// symbolic link made by another user (uid N)".
[[noreturn]] void RefuseAnotherUsers(const std::string& path, const struct stat& status);

}  // namespace formlib
