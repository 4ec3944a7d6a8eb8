#include "rtl/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>
#include <utility>

#include "rtl/FileCalls.h"
#include "rtl/FileDescriptor.h"
#include "rtl/FilePaths.h"
#include "rtl/ReplacementFile.h"

namespace formlib {
namespace {

// How many symbolic links a chain to a file that does not exist yet may hold, as the system
// allows in a path.
constexpr int kMaxLinks = 40;

// The file a save replaces: the file a symbolic link points to rather than the link, also when
// that file does not exist yet (writing through the link would create it); the path itself when
// there is no file yet.
std::string FileToReplace(const std::string& path) {
  std::string file = path;
  for (int links = 0;; ++links) {
    std::optional<std::string> resolved = file_calls::RealPath(file.c_str());
    if (resolved) {
      return *std::move(resolved);
    }
    if (errno != ENOENT) {
      file_calls::ThrowError(path);
    }
    // Nothing is there: a new file, or a link to one that does not exist yet.
    std::optional<std::string> link = file_calls::ReadLink(file.c_str());
    if (!link) {
      if (errno != EINVAL && errno != ENOENT) {
        file_calls::ThrowError(path);
      }
      return file;
    }
    if (links == kMaxLinks) {
      errno = ELOOP;
      file_calls::ThrowError(path);
    }
    file = link->starts_with('/') ? *std::move(link) : ExtractFilePath(file) + *link;
  }
}

// The status of the file to replace, or nullopt when there is none yet.
std::optional<struct stat> OldFileStatus(const std::string& target, const std::string& path) {
  struct stat status {};
  if (file_calls::Stat(target.c_str(), &status) == 0) {
    return status;
  }
  if (errno == ENOENT) {
    return std::nullopt;
  }
  file_calls::ThrowError(path);
}

bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = file_calls::Write(descriptor, bytes.data(), bytes.size());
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

// Gives the new file the old one's owner and group where the process may, and its permission
// bits (after the owner, whose change can clear set-user-ID bits).
bool KeepIdentity(int descriptor, const struct stat& old) {
  if (file_calls::Fchown(descriptor, old.st_uid, old.st_gid) != 0 && errno != EPERM) {
    return false;
  }
  return file_calls::Fchmod(descriptor, old.st_mode & 07777) == 0;
}

// Refuses to replace what is not a regular file: a rename would remove a device, a pipe or a
// socket (run by root, even /dev/null), where writing through it would feed it. Refuses a file
// the user may not write, as writing it in place would; renaming over it needs only the
// directory's permission. A file whose permission bits allow nobody to write it is refused to
// root as well: its owner made it read-only.
void RequireReplaceable(const std::string& target, const struct stat& old,
                        const std::string& path) {
  if (!S_ISREG(old.st_mode)) {
    errno = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
    file_calls::ThrowError(path);
  }
  if (file_calls::Access(target.c_str(), W_OK) != 0) {
    file_calls::ThrowError(path);
  }
  if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    errno = EACCES;
    file_calls::ThrowError(path);
  }
}

// Writes bytes into a replacement in `directory` and renames it over the file `name` there,
// giving it the old file's identity if there is one; false, with the file untouched, when a
// replacement without a name cannot be given one.
bool WriteReplacement(int directory, const std::string& name, const std::string& path,
                      const std::optional<struct stat>& old, std::string_view bytes,
                      ReplacementNaming naming) {
  // The replacement of an existing file is the user's alone until it has the old file's bits;
  // a new file gets 0666 less the umask.
  ReplacementFile replacement(directory, path, old ? 0600 : 0666, naming);
  errno = 0;
  if (!WriteAll(replacement.Descriptor(), bytes) ||
      (old && !KeepIdentity(replacement.Descriptor(), *old)) ||
      file_calls::Fsync(replacement.Descriptor()) != 0) {
    file_calls::ThrowError(path);
  }
  if (!replacement.Name()) {
    return false;
  }
  replacement.Replace(name);
  return true;
}

// Whether a failure to make or rename a replacement says that the folder lets this user make
// no file in it, or not rename over the file (a sticky folder and another user's file).
bool IsNoRoomForAReplacement(const std::system_error& error) {
  return error.code() == std::errc::permission_denied ||
         error.code() == std::errc::operation_not_permitted;
}

// Writes bytes over the file `target` itself, which must still be the file `old` describes:
// over its old contents, then cut to their length, then synced. Not atomic: a reader, or a
// crash, in between sees a mixture. Overwriting before cutting needs no new room on the disk
// where the new contents are no longer than the old.
void WriteInPlace(const std::string& target, const struct stat& old, const std::string& path,
                  std::string_view bytes) {
  FileDescriptor file(file_calls::Open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (file.Get() < 0 || file_calls::Fstat(file.Get(), &status) != 0) {
    file_calls::ThrowError(path);
  }
  if (status.st_dev != old.st_dev || status.st_ino != old.st_ino) {
    errno = EAGAIN;  // another file took its place since it was checked
    file_calls::ThrowError(path);
  }
  errno = 0;
  if (!WriteAll(file.Get(), bytes) ||
      file_calls::Ftruncate(file.Get(), static_cast<off_t>(bytes.size())) != 0 ||
      file_calls::Fsync(file.Get()) != 0 || !file.Close()) {
    file_calls::ThrowError(path);
  }
}

}  // namespace

void ReplaceFileAtomically(const std::string& path, std::string_view bytes) {
  if (path.empty()) {
    throw std::system_error(ENOENT, std::generic_category(), path);
  }
  const std::string target = FileToReplace(path);
  const std::optional<struct stat> old = OldFileStatus(target, path);
  if (old) {
    RequireReplaceable(target, *old, path);
  }
  const std::string directory_path =
      target.find('/') == std::string::npos ? "." : ExtractFilePath(target);
  FileDescriptor directory(
      file_calls::Open(directory_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.Get() < 0) {
    file_calls::ThrowError(path);
  }
  const std::string name = target.substr(directory_path == "." ? 0 : directory_path.size());
  try {
    if (!WriteReplacement(directory.Get(), name, path, old, bytes,
                          ReplacementNaming::AtTheRename)) {
      // No /proc to name the file through: the contents go again into a file named at once.
      WriteReplacement(directory.Get(), name, path, old, bytes, ReplacementNaming::FromTheStart);
    }
  } catch (const std::system_error& error) {
    // A file the user may write in a folder where no replacement can be made beside it is
    // written in place, as the Windows version writes every file.
    if (!old || !IsNoRoomForAReplacement(error)) {
      throw;
    }
    WriteInPlace(target, *old, path, bytes);
    return;
  }
  // The rename is on disk only once the directory is.
  if (file_calls::Fsync(directory.Get()) != 0) {
    file_calls::ThrowError(path);
  }
  RemoveLeftoverReplacements(directory_path);
}

}  // namespace formlib
