#include "rtl/FilePaths.h"

#include <filesystem>
#include <system_error>

namespace formlib {

std::string ExtractFilePath(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) {
    return {};
  }
  return std::string(path.substr(0, slash + 1));
}

bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

bool DeleteFile(const std::string& path) {
  std::error_code error;
  return FileExists(path) && std::filesystem::remove(path, error);
}

}  // namespace formlib
