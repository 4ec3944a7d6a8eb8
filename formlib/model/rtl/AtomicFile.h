#pragma once

#include <string>
#include <string_view>

namespace formlib {

// Replaces the file at path all at once with bytes, so that a reader sees the old file or the
// new one, never a part: the bytes go to a temporary file beside it, which takes the old file's
// permission bits (a new file: 0666 less the umask), is synced to disk and renamed over the
// path. A symbolic link is followed, so that a linked file is updated where it lives. On any
// failure the temporary file is removed, the old file is left as it was, and std::system_error
// is thrown.
void ReplaceFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace formlib
