/*
 * Prepares a file's new contents under no name or a temporary one and puts them in place with a
 * single rename, so the target name leads to either the old file or the complete new one. The
 * constructor opens and locks the file, the caller writes through its descriptor, and Replace
 * names it if needed and renames it. The temporary name and the renamed flag tell the destructor
 * whether a name is left to unlink. The leftover sweep relies on the same name pattern and the
 * same lock.
 */
#include "rtl/ReplacementFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <random>
#include <utility>

#include "rtl/FileCalls.h"

namespace formlib {
namespace {

constexpr std::string_view kTemporaryPrefix = ".replacing-";
constexpr std::string_view kNameLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kNameLetterCount = 6;
// How many taken temporary names are tried before giving up.
constexpr int kNameAttempts = 100;

std::string NewTemporaryName() {
  static std::mt19937 generator(std::random_device{}());
  std::uniform_int_distribution<std::size_t> pick(0, kNameLetters.size() - 1);
  std::string name(kTemporaryPrefix);
  for (std::size_t i = 0; i < kNameLetterCount; ++i) name += kNameLetters[pick(generator)];
  return name;
}

// Must accept exactly what NewTemporaryName makes, 11 characters of prefix and 6 letters or
// digits, since a match makes a file a candidate for deletion.
bool IsTemporaryName(std::string_view name) {
  return name.size() == kTemporaryPrefix.size() + kNameLetterCount &&
         name.starts_with(kTemporaryPrefix) &&
         name.find_first_not_of(kNameLetters, kTemporaryPrefix.size()) == std::string_view::npos;
}

// Whether the file system can make a file without a name in this directory.
bool UnnamedFilesUnsupported(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// Removes the leftover `name` if it is one (see RemoveLeftoverReplacements).
void RemoveIfLeftover(int directory, const char* name) {
  // O_NOFOLLOW makes the open fail on a symbolic link, and O_NONBLOCK keeps a FIFO of that name
  // from blocking it.
  FileDescriptor file(
      file_calls::OpenAt(directory, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (file.Get() >= 0 && file_calls::Fstat(file.Get(), &status) == 0 && S_ISREG(status.st_mode) &&
      status.st_uid == ::geteuid() && file_calls::Flock(file.Get(), LOCK_EX | LOCK_NB) == 0) {
    file_calls::UnlinkAt(directory, name, 0);
  }
}

}  // namespace

ReplacementFile::ReplacementFile(int directory, std::string reported_path, mode_t mode,
                                 ReplacementNaming naming)
    : directory_(directory), reported_path_(std::move(reported_path)) {
  if (naming == ReplacementNaming::AtTheRename) {
    // O_EXCL is left out on purpose: with O_TMPFILE it would forbid linking the file to a name
    // later, which Name() depends on.
    file_.Reset(file_calls::OpenAt(directory_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (file_.Get() < 0 && UnnamedFilesUnsupported(errno)) OpenNamed(mode);
  } else {
    OpenNamed(mode);
  }
  if (file_.Get() < 0 || file_calls::Flock(file_.Get(), LOCK_EX) != 0) {
    file_calls::ThrowError(reported_path_);
  }
}

ReplacementFile::~ReplacementFile() {
  if (!renamed_ && !temporary_name_.empty()) {
    file_calls::UnlinkAt(directory_, temporary_name_.c_str(), 0);
  }
}

void ReplacementFile::OpenNamed(mode_t mode) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = NewTemporaryName();
    // O_EXCL turns a name already taken into EEXIST instead of opening someone else's file; only
    // that error is worth another name.
    file_.Reset(file_calls::OpenAt(directory_, name.c_str(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (file_.Get() >= 0) {
      temporary_name_ = std::move(name);
      return;
    }
    if (errno != EEXIST) return;
  }
}

bool ReplacementFile::Name() {
  if (!temporary_name_.empty()) return true;
  const std::string descriptor_path = "/proc/self/fd/" + std::to_string(file_.Get());
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = NewTemporaryName();
    // The /proc entry is itself a symbolic link, so AT_SYMLINK_FOLLOW is needed to link the open
    // file behind it.
    if (file_calls::LinkAt(AT_FDCWD, descriptor_path.c_str(), directory_, name.c_str(),
                           AT_SYMLINK_FOLLOW) == 0) {
      temporary_name_ = std::move(name);
      return true;
    }
    if (errno == ENOENT) return false;
    if (errno != EEXIST) break;
  }
  file_calls::ThrowError(reported_path_);
}

void ReplacementFile::Replace(const std::string& name) {
  // A caller that wants to fall back to a file named from the start must call Name() itself first;
  // here its false becomes an exception.
  if (!Name()) file_calls::ThrowError(reported_path_);
  // The file stays open, and so locked, through the rename: closed before it, it would look
  // like a killed replacement's leftover to another process's RemoveLeftoverReplacements.
  if (file_calls::RenameAt(directory_, temporary_name_.c_str(), directory_, name.c_str()) != 0) {
    file_calls::ThrowError(reported_path_);
  }
  // Set only after success, so a failed rename still has its temporary file removed by the
  // destructor.
  renamed_ = true;
}

void RemoveLeftoverReplacements(int directory) {
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(file_calls::OpenDirAt(directory), ::closedir);
  if (!listing) return;
  while (const dirent* entry = file_calls::ReadDir(listing.get())) {
    if (IsTemporaryName(entry->d_name)) RemoveIfLeftover(directory, entry->d_name);
  }
}

}  // namespace formlib
