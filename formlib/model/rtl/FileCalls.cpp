/*
 * Asks one shared hook, by the call's name, before each system call. An answer of 0 lets the call
 * go through with its result and errno untouched; another value goes into errno and the wrapper
 * returns its failure value, -1, null or nullopt, as if the system had refused. Callers therefore
 * handle an injected failure and a real one on the same path, up to ThrowError, which turns errno
 * into an exception.
 */
#include "rtl/FileCalls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace formlib {
namespace {

FileCallFault& InstalledFault() {
  // Built on first use and shared by all threads without a lock, so a hook is to be installed
  // while no other thread makes these calls.
  static FileCallFault fault;
  return fault;
}

// True when the call is to fail; errno is then set.
bool Fails(std::string_view call) {
  // Held by reference, not copied: a hook must not install another while it runs, as that would
  // destroy the function being executed.
  const FileCallFault& fault = InstalledFault();
  if (!fault) return false;
  const int error = fault(call);
  if (error == 0) return false;
  errno = error;
  return true;
}

}  // namespace

void SetFileCallFault(FileCallFault fault) { InstalledFault() = std::move(fault); }

namespace file_calls {

int Open(const char* path, int flags, mode_t mode) {
  return Fails("open") ? -1 : ::open(path, flags, mode);
}

int OpenAt(int directory, const char* path, int flags, mode_t mode) {
  return Fails("openat") ? -1 : ::openat(directory, path, flags, mode);
}

ssize_t Read(int descriptor, void* buffer, size_t size) {
  return Fails("read") ? -1 : ::read(descriptor, buffer, size);
}

ssize_t Write(int descriptor, const void* buffer, size_t size) {
  return Fails("write") ? -1 : ::write(descriptor, buffer, size);
}

ssize_t PRead(int descriptor, void* buffer, size_t size, off_t offset) {
  return Fails("pread") ? -1 : ::pread(descriptor, buffer, size, offset);
}

ssize_t PWrite(int descriptor, const void* buffer, size_t size, off_t offset) {
  return Fails("pwrite") ? -1 : ::pwrite(descriptor, buffer, size, offset);
}

int Fstat(int descriptor, struct stat* status) {
  return Fails("fstat") ? -1 : ::fstat(descriptor, status);
}

int Lstat(const char* path, struct stat* status) {
  return Fails("lstat") ? -1 : ::lstat(path, status);
}

int FstatAt(int directory, const char* path, struct stat* status, int flags) {
  return Fails("fstatat") ? -1 : ::fstatat(directory, path, status, flags);
}

int MkDirAt(int directory, const char* path, mode_t mode) {
  return Fails("mkdirat") ? -1 : ::mkdirat(directory, path, mode);
}

int AccessAt(int directory, const char* path, int mode, int flags) {
  return Fails("faccessat") ? -1 : ::faccessat(directory, path, mode, flags);
}

int Fchmod(int descriptor, mode_t mode) {
  return Fails("fchmod") ? -1 : ::fchmod(descriptor, mode);
}

int Fchown(int descriptor, uid_t owner, gid_t group) {
  return Fails("fchown") ? -1 : ::fchown(descriptor, owner, group);
}

int Flock(int descriptor, int operation) {
  return Fails("flock") ? -1 : ::flock(descriptor, operation);
}

int Fsync(int descriptor) { return Fails("fsync") ? -1 : ::fsync(descriptor); }

int Ftruncate(int descriptor, off_t size) {
  return Fails("ftruncate") ? -1 : ::ftruncate(descriptor, size);
}

int Fallocate(int descriptor, off_t offset, off_t length) {
  if (Fails("fallocate")) return -1;
  // posix_fallocate returns its error number and leaves errno alone, so a returned ENOSPC becomes
  // errno ENOSPC with -1 here.
  const int error = ::posix_fallocate(descriptor, offset, length);
  if (error == 0) return 0;
  errno = error;
  return -1;
}

int LinkAt(int from_directory, const char* from, int to_directory, const char* to, int flags) {
  return Fails("linkat") ? -1 : ::linkat(from_directory, from, to_directory, to, flags);
}

int RenameAt(int from_directory, const char* from, int to_directory, const char* to) {
  return Fails("renameat") ? -1 : ::renameat(from_directory, from, to_directory, to);
}

int UnlinkAt(int directory, const char* path, int flags) {
  return Fails("unlinkat") ? -1 : ::unlinkat(directory, path, flags);
}

int Close(int descriptor) {
  if (Fails("close")) {
    ::close(descriptor);  // a failed close still releases the descriptor
    return -1;
  }
  return ::close(descriptor);
}

DIR* OpenDirAt(int directory) {
  if (Fails("opendir")) return nullptr;
  // Opening "." gives a read position of its own, which a dup would share, and works even when the
  // given descriptor is an O_PATH one that cannot be listed.
  const int descriptor = ::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  DIR* listing = ::fdopendir(descriptor);
  // On success the listing owns the descriptor and closedir releases it; only on failure is it
  // still ours to close.
  if (!listing) ::close(descriptor);
  return listing;
}

struct dirent* ReadDir(DIR* directory) {
  // Null means either the end or an error, so a caller that must tell them apart sets errno to 0
  // first.
  return Fails("readdir") ? nullptr : ::readdir(directory);
}

std::optional<std::string> ReadLinkAt(int directory, const char* path) {
  if (Fails("readlink")) return std::nullopt;
  std::string target(256, '\0');
  for (;;) {
    const ssize_t size = ::readlinkat(directory, path, target.data(), target.size());
    if (size < 0) return std::nullopt;
    // readlinkat cuts a long target silently, so only a count below the buffer size proves it
    // whole. A 300-byte target fills 256, then fits in 512 and is trimmed to 300.
    if (static_cast<std::size_t>(size) < target.size()) {
      target.resize(static_cast<std::size_t>(size));
      return target;
    }
    target.resize(target.size() * 2);  // it may have been cut short
  }
}

void ThrowError(const std::string& path) {
  // Reads errno as it stands: no call that may change it can come between the failure and this.
  throw std::system_error(errno != 0 ? errno : EIO, std::generic_category(), path);
}

}  // namespace file_calls
}  // namespace formlib
