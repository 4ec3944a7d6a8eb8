#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace formlib {

// The directory part of a path with its trailing '/'; "" when the path has no '/'.
std::string ExtractFilePath(std::string_view path);

// True only when path names an existing regular file (a link to one counts; a directory does not).
bool FileExists(const std::string& path);

// Removes the regular file at path; returns whether it did. Never throws.
bool DeleteFile(const std::string& path);

// The whole file's bytes, or nullopt when there is no file at path. The file is found through
// its folder and judged on the descriptor read (see FindFile): in a folder other users may
// change, a file or a link that is not the user's throws EUnsafePath. A file that exists but
// cannot be read (no permission) or is not a regular file (a directory, a pipe, a device)
// throws std::system_error; so does a file of more than max_size bytes (EFBIG), found so at
// once from its size, without reading it, or else after reading max_size + 1 bytes.
std::optional<std::string> ReadFileBytes(
    const std::string& path, std::size_t max_size = std::numeric_limits<std::size_t>::max() - 1);

// The running executable's full path.
std::string CurrentExecutablePath();

}  // namespace formlib
