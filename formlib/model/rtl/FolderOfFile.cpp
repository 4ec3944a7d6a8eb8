/*
 * Resolves a path one link at a time, keeping the containing folder open so that later steps start
 * from its descriptor and not from the path. FindFile opens a FolderOfFile, looks at the entry
 * without following it, has RequireOwnEntry judge it, and repeats from that folder while the entry
 * is a link. OpenFoundFile then opens the result by name in the same folder and accepts it only if
 * device and inode still match.
 */
#include "rtl/FolderOfFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "rtl/FileCalls.h"
#include "rtl/PrivateFolder.h"

namespace formlib {
namespace {

// How many symbolic links a chain to a file may hold, as the system allows in a path.
constexpr int kMaxLinks = 40;

bool OthersMayChange(const struct stat& folder) {
  const uid_t user = ::geteuid();
  return (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0 ||
         (folder.st_uid != user && folder.st_uid != 0);
}

}  // namespace

FolderOfFile::FolderOfFile(int base, const std::string& path, const std::string& reported_path)
    : folder_(-1), reported_path_(reported_path) {
  const std::size_t slash = path.rfind('/');
  // The slash stays with the folder, so "/a" splits into "/" and "a"; cut before it, the folder
  // would be empty.
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  name_ = slash == std::string::npos ? path : path.substr(slash + 1);
  folder_ =
      PathDescriptor(file_calls::OpenAt(base, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  struct stat status {};
  if (folder_.Get() < 0 || file_calls::Fstat(folder_.Get(), &status) != 0) {
    file_calls::ThrowError(reported_path_);
  }
  others_may_change_ = OthersMayChange(status);
}

void FolderOfFile::RequireOwnEntry(const struct stat& status) const {
  // Root may own the folder, but an entry of root's in a folder others may change is still refused
  // to another user.
  if (others_may_change_ && status.st_uid != ::geteuid()) {
    RefuseAnotherUsers(reported_path_, status);
  }
}

std::optional<FoundFile> FindFile(const std::string& path) {
  const auto open_folder = [&](int base, const std::string& way) -> std::optional<FolderOfFile> {
    try {
      return FolderOfFile(base, way, path);
    } catch (const std::system_error& error) {
      if (error.code() != std::errc::no_such_file_or_directory &&
          error.code() != std::errc::not_a_directory) {
        throw;
      }
      // Callers read errno after an empty result, and handling the exception may have changed it.
      errno = error.code().value();
      return std::nullopt;
    }
  };
  std::optional<FolderOfFile> folder = open_folder(AT_FDCWD, path);
  for (int links = 0; folder; ++links) {
    // The entry itself, a link not followed, looked at through a descriptor of its own.
    const PathDescriptor entry(file_calls::OpenAt(folder->Descriptor(), folder->Name().c_str(),
                                                  O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (entry.Get() < 0 && errno == ENOENT) return FoundFile{*std::move(folder), std::nullopt};
    struct stat status {};
    if (entry.Get() < 0 || file_calls::Fstat(entry.Get(), &status) != 0) {
      file_calls::ThrowError(path);
    }
    folder->RequireOwnEntry(status);
    if (!S_ISLNK(status.st_mode)) return FoundFile{*std::move(folder), status};
    // The count starts at 0, so 40 links are followed and the 41st throws.
    if (links == kMaxLinks) {
      errno = ELOOP;
      file_calls::ThrowError(path);
    }
    const std::optional<std::string> target = file_calls::ReadLinkAt(entry.Get(), "");
    if (!target) file_calls::ThrowError(path);
    // A relative target starts from the folder holding the link; an absolute one ignores that
    // descriptor.
    folder = open_folder(folder->Descriptor(), *target);
  }
  return std::nullopt;
}

FileDescriptor OpenFoundFile(const FoundFile& found, int flags, const std::string& path,
                             struct stat& status) {
  FileDescriptor file(file_calls::OpenAt(found.folder.Descriptor(), found.folder.Name().c_str(),
                                         flags | O_NOFOLLOW | O_CLOEXEC));
  if (file.Get() < 0 || file_calls::Fstat(file.Get(), &status) != 0) {
    file_calls::ThrowError(path);
  }
  // A file found missing has no status to match, so it ends in EAGAIN even if the open succeeds.
  if (!found.status || status.st_dev != found.status->st_dev ||
      status.st_ino != found.status->st_ino) {
    errno = EAGAIN;
    file_calls::ThrowError(path);
  }
  return file;
}

}  // namespace formlib
