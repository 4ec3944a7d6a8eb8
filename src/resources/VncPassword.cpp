/*
 * Reads the VNC password from its file, or makes the file with a random password when there is
 * none. ReadOrMakeVncPassword() first opens and checks the folder, then looks for the file and
 * either reads it or creates it through the folder's descriptor. Reading and making are separate
 * steps that another process can come between, so creation refuses an existing name and the look
 * is repeated once. Failures leave as exceptions whose text names the path.
 */
#include "resources/VncPassword.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string_view>
#include <system_error>

#include "resources/ProgramFiles.h"
#include "rtl/FileCalls.h"
#include "rtl/FolderOfFile.h"
#include "rtl/PrivateFolder.h"

using namespace formlib;

namespace {

// VNC passwords count their first eight characters only.
constexpr std::size_t kPasswordLength = 8;
// A password file holds one short line: more than this is no password file.
constexpr std::size_t kMaxFileSize = 4096;

std::string NewPassword() {
  constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  // Both ends of the distribution are included, hence the - 1: 62 letters give the indexes 0 to
  // 61.
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  std::string password;
  for (std::size_t i = 0; i < kPasswordLength; ++i) password += kLetters[pick(random)];
  return password;
}

std::string ModeText(mode_t mode) {
  char text[8];
  // The mask drops the file type bits, so 0100644 becomes "0644". Four digits and the ending null
  // fit the buffer.
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

// The message is built from errno, so call it straight after the failed call or set errno first.
[[noreturn]] void CannotUse(const std::string& path, std::string_view action) {
  throw Exception(std::string(action) + " " + path + ": " + std::generic_category().message(errno));
}

// Makes the file `name` in `folder` with a new password; false when a file of that name is
// there already.
bool MakePasswordFile(int folder, const std::string& name, const std::string& path,
                      const std::string& password) {
  // O_CREAT with O_EXCL tests for the name and creates it in one step, so an existing file is
  // never overwritten and a symbolic link at that name is not followed. Mode 0600 keeps other
  // users out from the start.
  FileDescriptor file(file_calls::OpenAt(
      folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (file.Get() < 0 && errno == EEXIST) return false;
  const std::string line = password + "\n";
  // The tests run in order and stop at the first failure. The password is handed out only after it
  // has been written, synced and closed.
  if (file.Get() < 0 ||
      file_calls::Write(file.Get(), line.data(), line.size()) !=
          static_cast<ssize_t>(line.size()) ||
      file_calls::Fsync(file.Get()) != 0 || !file.Close()) {
    CannotUse(path, "Unable to write to");
  }
  return true;
}

// The first line of the password file found, judged on the descriptor it is read through.
std::string ReadPassword(const FoundFile& found, const std::string& path) {
  struct stat status {};
  // O_NONBLOCK keeps the open from waiting for a writer when the path is a named pipe; the regular
  // file test below then turns the pipe away.
  FileDescriptor file = OpenFoundFile(found, O_RDONLY | O_NONBLOCK, path, status);
  if (status.st_uid != ::geteuid()) RefuseAnotherUsers(path, status);
  // 077 covers every permission of group and others: 0640 leaves 040 and is refused, 0600 leaves 0
  // and passes.
  if ((status.st_mode & 077) != 0) {
    throw EUnsafePath("Unable to use " + path + ": other users may read or write it (mode " +
                      ModeText(status.st_mode) + "); chmod 600 it");
  }
  if (!S_ISREG(status.st_mode)) {
    // No system call has failed here, so errno is set by hand for the message.
    errno = EINVAL;
    CannotUse(path, "Unable to read");
  }
  std::string bytes(kMaxFileSize, '\0');
  const ssize_t count = file_calls::Read(file.Get(), bytes.data(), bytes.size());
  if (count < 0) CannotUse(path, "Unable to read");
  bytes.resize(static_cast<std::size_t>(count));
  // Without a newline find() gives npos and everything read is taken. "abc\nrest" gives "abc", and
  // a file that begins with a newline counts as empty.
  std::string password = bytes.substr(0, bytes.find('\n'));
  if (password.empty()) throw Exception("The VNC password file " + path + " is empty");
  return password;
}

}  // namespace

VncPasswordFile LocateVncPasswordFile() {
  if (const char* named = std::getenv("FORMTWEAK_VNC_PASSWORD_FILE"); named && *named) {
    // A path named by the user may lie anywhere, so it is marked as outside the settings folder
    // and its folder is opened under the OnTheWay rule instead of Private.
    return {named, false};
  }
  return {UserConfigurationFolder() + "vnc-password", true};
}

std::string ReadOrMakeVncPassword(const VncPasswordFile& file) {
  const std::string& path = file.path;
  const std::size_t slash = path.rfind('/');
  // "pw" lies in ".", "/pw" in "/" and "/a/pw" in "/a"; the root needs its own case because
  // cutting at the slash would leave nothing.
  const std::string folder_path =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const PathDescriptor folder = OpenCheckedFolder(
      folder_path, file.in_settings_folder ? FolderRule::Private : FolderRule::OnTheWay, true);
  if (folder.Get() < 0) CannotUse(path, "Unable to write to");
  RequireOwnLink(path);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A file made by another process between the look and the make is read as found.
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::optional<FoundFile> found;
    try {
      found = FindFile(path);
    } catch (const std::system_error& error) {
      throw Exception("Unable to read " + path + ": " + error.code().message());
    }
    if (found && found->status) return ReadPassword(*found, path);
    std::string password = NewPassword();
    // False means the name was taken after the look above, so the second round looks again and can
    // read that file.
    if (MakePasswordFile(folder.Get(), name, path, password)) return password;
  }
  // Reached when both rounds saw no file and yet found the name taken on creation. errno is set
  // again because calls since then may have changed it.
  errno = EEXIST;
  CannotUse(path, "Unable to write to");
}
