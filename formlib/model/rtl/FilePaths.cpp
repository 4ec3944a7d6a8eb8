#include "rtl/FilePaths.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "rtl/FileDescriptor.h"
#include "rtl/FolderOfFile.h"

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

namespace {

[[noreturn]] void ThrowTooLarge(const std::string& path) {
  errno = EFBIG;
  file_calls::ThrowError(path);
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t max_size) {
  const std::optional<FoundFile> found = FindFile(path);
  if (!found || !found->status) {
    return std::nullopt;
  }
  // Without O_NONBLOCK, opening a pipe would wait for a writer.
  struct stat status {};
  FileDescriptor file = OpenFoundFile(*found, O_RDONLY | O_NONBLOCK, path, status);
  // A pipe or a device may never end (/dev/zero); only a regular file is read.
  if (!S_ISREG(status.st_mode)) {
    errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    file_calls::ThrowError(path);
  }
  const auto stated_size = static_cast<std::size_t>(std::max<off_t>(status.st_size, 0));
  if (stated_size > max_size) {
    ThrowTooLarge(path);
  }
  // One byte more than the file's size, so that a regular file is read to its end in one call.
  // A file that grows while it is read, or whose size says nothing (some files of /proc), is
  // read up to one byte past the limit.
  std::string bytes(stated_size + 1, '\0');
  std::size_t size = 0;
  for (;;) {
    if (size > max_size) {
      ThrowTooLarge(path);
    }
    if (size == bytes.size()) {
      bytes.resize(std::min(bytes.size() * 2, max_size + 1));
    }
    const ssize_t count = file_calls::Read(file.Get(), bytes.data() + size, bytes.size() - size);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count < 0) {
      file_calls::ThrowError(path);
    }
    if (count == 0) {
      break;
    }
    size += static_cast<std::size_t>(count);
  }
  if (!file.Close()) {
    file_calls::ThrowError(path);
  }
  bytes.resize(size);
  return bytes;
}

std::string CurrentExecutablePath() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

}  // namespace formlib
