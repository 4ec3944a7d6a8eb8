#pragma once

#include <string>
#include <string_view>

namespace formlib {

// The directory part of a path with its trailing '/'; "" when the path has no '/'.
std::string ExtractFilePath(std::string_view path);

// True only when path names an existing regular file (a link to one counts; a directory does not).
bool FileExists(const std::string& path);

// Removes the regular file at path; returns whether it did. Never throws.
bool DeleteFile(const std::string& path);

}  // namespace formlib
