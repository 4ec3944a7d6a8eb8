#pragma once

// The file-system calls the file layer makes (reading a file, replacing one atomically), each
// made through this one place, so that a test can make any of them fail in turn: a fault hook,
// asked before every call, answers 0 to let it run or an errno value to fail it with. The
// functions otherwise behave as the POSIX calls of the same names.

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace formlib {

using FileCallFault = std::function<int(std::string_view call)>;

// Installs `fault` for the calls that follow; an empty one makes every call run.
void SetFileCallFault(FileCallFault fault);

namespace file_calls {

int Open(const char* path, int flags, mode_t mode = 0);
int OpenAt(int directory, const char* path, int flags, mode_t mode = 0);
ssize_t Read(int descriptor, void* buffer, size_t size);
ssize_t Write(int descriptor, const void* buffer, size_t size);
ssize_t PRead(int descriptor, void* buffer, size_t size, off_t offset);
ssize_t PWrite(int descriptor, const void* buffer, size_t size, off_t offset);
int Fstat(int descriptor, struct stat* status);
int Lstat(const char* path, struct stat* status);
int FstatAt(int directory, const char* path, struct stat* status, int flags);
int MkDirAt(int directory, const char* path, mode_t mode);
int AccessAt(int directory, const char* path, int mode, int flags);
int Fchmod(int descriptor, mode_t mode);
int Fchown(int descriptor, uid_t owner, gid_t group);
int Flock(int descriptor, int operation);
int Fsync(int descriptor);
int Ftruncate(int descriptor, off_t size);
// As posix_fallocate, but failing with -1 and errno as the other calls do.
int Fallocate(int descriptor, off_t offset, off_t length);
int LinkAt(int from_directory, const char* from, int to_directory, const char* to, int flags);
int RenameAt(int from_directory, const char* from, int to_directory, const char* to);
int UnlinkAt(int directory, const char* path, int flags);
int Close(int descriptor);
// The directory open as `directory`, listed through a descriptor of its own.
DIR* OpenDirAt(int directory);
struct dirent* ReadDir(DIR* directory);
// What the symbolic link at path in `directory` holds; an empty path reads the link that
// `directory`, opened with O_PATH | O_NOFOLLOW, is itself. Nullopt (and errno: EINVAL when it
// is no link) when it cannot be read.
std::optional<std::string> ReadLinkAt(int directory, const char* path);

// Throws std::system_error for a failed call on `path`: errno, or EIO where a failure set none
// (a short write).
[[noreturn]] void ThrowError(const std::string& path);

}  // namespace file_calls
}  // namespace formlib
