#pragma once

#include <string>
#include <string_view>

namespace formlib {

// Replaces the file at path all at once with bytes, so that a reader sees the old file or the
// new one, never a part (see ReplacementFile for how a killed process leaves nothing behind):
//  - the file is found through its folder held open (see FindFile), and the replacement made
//    and renamed in that folder; in a folder other users may change, a file or a link that is
//    not the user's throws EUnsafePath;
//  - a symbolic link is followed, so that a linked file is updated where it lives, or made there
//    when it does not exist yet; a hard link is detached (the other names keep the old
//    contents), as with any rename;
//  - only a regular file is replaced, not a device, a pipe or a socket;
//  - a file the user may not write (access W_OK) is not replaced, nor, even by root, one whose
//    permission bits let nobody write it;
//  - where no /proc is mounted to name a file written without a name, the new contents are
//    written again into a file named from the start;
//  - where no new file can be made in the folder (it is read-only to the user), or renamed over
//    the file (a sticky folder, another user's file), a file the user may write is written in
//    place instead: not atomic, as a reader or a crash in between sees a mixture; but its room
//    is reserved first (posix_fallocate), and the old bytes are written back on a later
//    failure, so that a failure leaves them as they were;
//  - the new file takes the old one's permission bits, and its owner and group where the
//    process may set them (a new file: 0666 less the umask);
//  - the new file and then its directory are synced to disk before this returns;
//  - the temporary files earlier replacements killed before their rename left beside the file
//    are removed.
// On any failure before the rename (or of a write in place) the old file is left as it was, the
// temporary file is removed, and std::system_error is thrown; a failed sync of the directory after
// the rename also throws (the new file is in place but may not survive a power loss).
void ReplaceFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace formlib
