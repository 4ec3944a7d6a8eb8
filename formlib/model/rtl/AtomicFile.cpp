#include "rtl/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>
#include <utility>

#include "rtl/FileCalls.h"
#include "rtl/FileDescriptor.h"
#include "rtl/FolderOfFile.h"
#include "rtl/ReplacementFile.h"

namespace formlib {
namespace {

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
void RequireReplaceable(const FolderOfFile& folder, const struct stat& old,
                        const std::string& path) {
  if (!S_ISREG(old.st_mode)) {
    errno = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
    file_calls::ThrowError(path);
  }
  if (file_calls::AccessAt(folder.Descriptor(), folder.Name().c_str(), W_OK, 0) != 0) {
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

// The file's first `size` bytes, read into `bytes`.
bool ReadAll(int descriptor, std::size_t size, std::string& bytes) {
  bytes.resize(size);
  for (std::size_t done = 0; done < size;) {
    const ssize_t count =
        file_calls::PRead(descriptor, bytes.data() + done, size - done, static_cast<off_t>(done));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    done += static_cast<std::size_t>(count);
  }
  return true;
}

// Writes bytes over the file from its start, then cuts it to their length and syncs it.
bool Overwrite(int descriptor, std::string_view bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t count = file_calls::PWrite(descriptor, bytes.data() + done, bytes.size() - done,
                                             static_cast<off_t>(done));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    done += static_cast<std::size_t>(count);
  }
  return file_calls::Ftruncate(descriptor, static_cast<off_t>(bytes.size())) == 0 &&
         file_calls::Fsync(descriptor) == 0;
}

// Writes bytes over the file `found` itself, which must still be there. Not atomic: a reader, or a
// crash, in between sees a mixture. But a failure leaves the old bytes: the room for the new
// contents is reserved first, so that a full disk fails before anything is written, and the old
// bytes, read before, are written back when a later call fails.
void WriteInPlace(const FoundFile& found, const std::string& path, std::string_view bytes) {
  struct stat status {};
  FileDescriptor file = OpenFoundFile(found, O_RDWR | O_NONBLOCK, path, status);
  errno = 0;
  std::string old_bytes;
  const auto old_size = static_cast<std::size_t>(std::max<off_t>(status.st_size, 0));
  if (!ReadAll(file.Get(), old_size, old_bytes)) {
    file_calls::ThrowError(path);
  }
  // posix_fallocate makes the file longer where the new contents are: cut back on failure.
  if (!bytes.empty() &&
      file_calls::Fallocate(file.Get(), 0, static_cast<off_t>(bytes.size())) != 0) {
    const int error = errno;
    file_calls::Ftruncate(file.Get(), static_cast<off_t>(old_size));
    errno = error;
    file_calls::ThrowError(path);
  }
  if (!Overwrite(file.Get(), bytes)) {
    const int error = errno;
    Overwrite(file.Get(), old_bytes);
    errno = error;
    file_calls::ThrowError(path);
  }
  // The contents are synced: a failed close, as the descriptor goes, loses nothing of them.
}

}  // namespace

void ReplaceFileAtomically(const std::string& path, std::string_view bytes) {
  if (path.empty()) {
    throw std::system_error(ENOENT, std::generic_category(), path);
  }
  const std::optional<FoundFile> found = FindFile(path);
  if (!found) {
    file_calls::ThrowError(path);
  }
  const FolderOfFile& folder = found->folder;
  const std::optional<struct stat>& old = found->status;
  if (old) {
    RequireReplaceable(folder, *old, path);
  }
  // The folder opened for what a look cannot do: make a file in it, and sync it.
  FileDescriptor directory(
      file_calls::OpenAt(folder.Descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.Get() < 0) {
    file_calls::ThrowError(path);
  }
  try {
    if (!WriteReplacement(directory.Get(), folder.Name(), path, old, bytes,
                          ReplacementNaming::AtTheRename)) {
      // No /proc to name the file through: the contents go again into a file named at once.
      WriteReplacement(directory.Get(), folder.Name(), path, old, bytes,
                       ReplacementNaming::FromTheStart);
    }
  } catch (const std::system_error& error) {
    // A file the user may write in a folder where no replacement can be made beside it is
    // written in place, as the Windows version writes every file.
    if (!old || !IsNoRoomForAReplacement(error)) {
      throw;
    }
    WriteInPlace(*found, path, bytes);
    return;
  }
  // The rename is on disk only once the directory is.
  if (file_calls::Fsync(directory.Get()) != 0) {
    file_calls::ThrowError(path);
  }
  RemoveLeftoverReplacements(directory.Get());
}

}  // namespace formlib
