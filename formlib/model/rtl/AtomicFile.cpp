#include "rtl/AtomicFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "rtl/FileDescriptor.h"
#include "rtl/FilePaths.h"

namespace formlib {
namespace {

[[noreturn]] void ThrowErrno(const std::string& path) {
  // A failure that sets no errno (a short write) still reports an error.
  throw std::system_error(errno != 0 ? errno : EIO, std::generic_category(), path);
}

// The permission bits a newly created file would get: 0666 less the process's umask.
mode_t NewFileMode() {
  std::ifstream status("/proc/self/status");
  std::string field;
  while (status >> field) {
    if (field == "Umask:") {
      std::string umask;
      status >> umask;
      return 0666 & ~static_cast<mode_t>(std::strtoul(umask.c_str(), nullptr, 8));
    }
  }
  return 0644;
}

// The permission bits the file at path has now, or those of a new file.
mode_t ModeToKeep(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0) {
    return status.st_mode & 07777;
  }
  return NewFileMode();
}

bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

// The file a save replaces: the file a symbolic link points to rather than the link.
std::string FileToReplace(const std::string& path) {
  std::error_code error;
  const std::filesystem::path resolved = std::filesystem::canonical(path, error);
  return error ? path : resolved.string();
}

// A file made beside a target to replace it; removed again unless it has replaced the target.
// Failures are reported under the path the caller gave.
class ReplacementFile {
 public:
  ReplacementFile(const std::string& target, const std::string& reported_path)
      : target_(target),
        reported_path_(reported_path),
        path_(ExtractFilePath(target) + ".replacing-XXXXXX"),
        file_(::mkstemp(path_.data())) {
    if (file_.Get() < 0) {
      ThrowErrno(reported_path_);
    }
  }
  ~ReplacementFile() {
    if (!renamed_) {
      ::unlink(path_.c_str());
    }
  }
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Writes the bytes to disk with the given permission bits, then renames over the target.
  void ReplaceTarget(std::string_view bytes, mode_t mode) {
    errno = 0;
    if (!WriteAll(file_.Get(), bytes) || ::fchmod(file_.Get(), mode) != 0 ||
        ::fsync(file_.Get()) != 0 || !file_.Close() ||
        ::rename(path_.c_str(), target_.c_str()) != 0) {
      ThrowErrno(reported_path_);
    }
    renamed_ = true;
  }

 private:
  std::string target_;
  std::string reported_path_;
  std::string path_;
  FileDescriptor file_;
  bool renamed_ = false;
};

}  // namespace

void ReplaceFileAtomically(const std::string& path, std::string_view bytes) {
  if (path.empty()) {
    throw std::system_error(ENOENT, std::generic_category(), path);
  }
  const std::string target = FileToReplace(path);
  ReplacementFile(target, path).ReplaceTarget(bytes, ModeToKeep(target));
}

}  // namespace formlib
