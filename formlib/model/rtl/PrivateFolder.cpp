#include "rtl/PrivateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <optional>
#include <string_view>

#include "rtl/FileCalls.h"

namespace formlib {
namespace {

// How many symbolic links the way to a folder may hold, as the system allows in a path.
constexpr int kMaxLinks = 40;

[[noreturn]] void Refuse(const std::string& path, const std::string& reason) {
  throw EUnsafePath("Unable to use " + path + ": " + reason);
}

std::string ModeText(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

std::string OwnerText(uid_t owner) { return "another user (uid " + std::to_string(owner) + ")"; }

bool OthersMayWrite(const struct stat& status) {
  return (status.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

// The names between the slashes of text.
std::deque<std::string> NamesIn(std::string_view text) {
  std::deque<std::string> names;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t slash = std::min(text.find('/', start), text.size());
    if (slash > start) names.emplace_back(text.substr(start, slash - start));
    start = slash + 1;
  }
  return names;
}

// The names of path's parts from the root; a relative path is taken from the current folder.
std::deque<std::string> PartsOf(const std::string& path) {
  return NamesIn(path.starts_with('/') ? path
                                       : std::filesystem::current_path().string() + "/" + path);
}

std::string Join(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// Walks the way to a folder part by part, following links as the system would, and checks each
// folder and link it passes.
class PrivateFolderWalk {
 public:
  explicit PrivateFolderWalk(std::string folder)
      : folder_(std::move(folder)), user_(::geteuid()), parts_(PartsOf(folder_)) {}

  void Check() {
    struct stat status {};
    if (file_calls::Lstat("/", &status) != 0) return;
    CheckFolder("/", status, parts_.empty());
    std::string current = "/";
    while (!parts_.empty()) {
      const std::string name = std::move(parts_.front());
      parts_.pop_front();
      if (name == ".") continue;
      if (name == "..") {
        // current has no links in it, so its parent is its text up to the last '/'.
        current = current.substr(0, std::max<std::size_t>(current.rfind('/'), 1));
        continue;
      }
      const bool last = parts_.empty();
      const std::string entry = Join(current, name);
      // Nothing there yet (made later in a folder that passed), or nothing to look at.
      if (file_calls::Lstat(entry.c_str(), &status) != 0) return;
      if (S_ISLNK(status.st_mode)) {
        CheckLink(entry, status, last);
        const std::optional<bool> absolute = Follow(entry);
        if (!absolute) return;
        if (*absolute) current = "/";
        continue;
      }
      if (!S_ISDIR(status.st_mode)) return;
      CheckFolder(entry, status, last);
      current = entry;
    }
  }

 private:
  // Puts the parts of the link's target in front of the parts still to walk, as the system
  // resolves a path; whether the target is absolute, or nothing when it cannot be followed.
  std::optional<bool> Follow(const std::string& link) {
    if (++links_ > kMaxLinks) return std::nullopt;
    const std::optional<std::string> target = file_calls::ReadLink(link.c_str());
    if (!target) return std::nullopt;
    const std::deque<std::string> names = NamesIn(*target);
    parts_.insert(parts_.begin(), names.begin(), names.end());
    return target->starts_with('/');
  }

  void CheckLink(const std::string& link, const struct stat& status, bool names_folder) {
    const bool trusted = status.st_uid == user_ || (!names_folder && status.st_uid == 0);
    if (!trusted) {
      Refuse(folder_, (names_folder ? std::string("it") : link) + " is a symbolic link made by " +
                          OwnerText(status.st_uid));
    }
  }

  void CheckFolder(const std::string& path, const struct stat& status, bool is_folder) {
    const std::string subject = is_folder ? std::string("it") : path;
    if (status.st_uid != user_ && (is_folder || status.st_uid != 0)) {
      Refuse(folder_, subject + " belongs to " + OwnerText(status.st_uid));
    }
    if (OthersMayWrite(status) && (is_folder || (status.st_mode & S_ISVTX) == 0)) {
      Refuse(folder_,
             subject + " may be written by other users (mode " + ModeText(status.st_mode) + ")");
    }
  }

  std::string folder_;
  uid_t user_;
  std::deque<std::string> parts_;
  int links_ = 0;
};

}  // namespace

void RequirePrivateFolder(const std::string& folder) { PrivateFolderWalk(folder).Check(); }

void MakePrivateFolder(const std::string& folder) {
  RequirePrivateFolder(folder);
  std::string made;
  for (const std::string& part : PartsOf(folder)) {
    made += "/" + part;
    if (file_calls::MkDir(made.c_str(), 0700) != 0 && errno != EEXIST) return;
  }
}

void RequireOwnLink(const std::string& path) {
  struct stat status {};
  if (file_calls::Lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode) &&
      status.st_uid != ::geteuid()) {
    Refuse(path, "it is a symbolic link made by " + OwnerText(status.st_uid));
  }
}

}  // namespace formlib
