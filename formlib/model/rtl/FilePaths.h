#pragma once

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

// The whole file's bytes, or nullopt when there is no file at path. A file that exists but
// cannot be read (no permission) or is not a regular file (a directory, a pipe, a device)
// throws std::system_error.
std::optional<std::string> ReadFileBytes(const std::string& path);

// The running executable's full path.
std::string CurrentExecutablePath();

}  // namespace formlib
