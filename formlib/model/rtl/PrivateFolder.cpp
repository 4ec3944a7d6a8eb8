#include "rtl/PrivateFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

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

// A folder the walk has passed: held open, with the path it was reached by.
struct HeldFolder {
  PathDescriptor descriptor;
  std::string path;
};

// Walks the way to a folder part by part, following links as the system would, and checks each
// folder and link it passes on the descriptor it holds.
class PrivateFolderWalk {
 public:
  PrivateFolderWalk(std::string folder, FolderRule rule, bool make)
      : folder_(std::move(folder)),
        rule_(rule),
        make_(make),
        user_(::geteuid()),
        parts_(PartsOf(folder_)) {}

  PathDescriptor Open() {
    HeldFolder root{PathDescriptor(file_calls::Open("/", kHeld | O_DIRECTORY)), "/"};
    struct stat status {};
    if (!Judge(root.descriptor, status)) return PathDescriptor(-1);
    CheckFolder("/", status, parts_.empty());
    way_.push_back(std::move(root));
    while (!parts_.empty()) {
      const std::string name = std::move(parts_.front());
      parts_.pop_front();
      if (name == ".") continue;
      if (name == "..") {
        // Every folder held was reached from the one before it, so that one is its parent.
        if (way_.size() > 1) way_.pop_back();
        continue;
      }
      const bool last = parts_.empty();
      const std::string entry = Join(way_.back().path, name);
      PathDescriptor part = OpenPart(name);
      if (part.Get() < 0 || !Judge(part, status)) return PathDescriptor(-1);
      if (S_ISLNK(status.st_mode)) {
        CheckLink(entry, status, last);
        if (!Follow(part)) return PathDescriptor(-1);
        continue;
      }
      if (!S_ISDIR(status.st_mode)) return PathDescriptor(-1);
      CheckFolder(entry, status, last);
      way_.push_back({std::move(part), entry});
    }
    return std::move(way_.back().descriptor);
  }

 private:
  // O_PATH looks at a folder, or at a link itself, without the right to read it.
  static constexpr int kHeld = O_PATH | O_NOFOLLOW | O_CLOEXEC;

  // The part `name` of the folder last held, made first where it is missing and make_ says so.
  PathDescriptor OpenPart(const std::string& name) {
    const int folder = way_.back().descriptor.Get();
    PathDescriptor part(file_calls::OpenAt(folder, name.c_str(), kHeld));
    if (part.Get() < 0 && errno == ENOENT && make_ &&
        (file_calls::MkDirAt(folder, name.c_str(), 0700) == 0 || errno == EEXIST)) {
      part = PathDescriptor(file_calls::OpenAt(folder, name.c_str(), kHeld));
    }
    return part;
  }

  static bool Judge(const PathDescriptor& part, struct stat& status) {
    return part.Get() >= 0 && file_calls::Fstat(part.Get(), &status) == 0;
  }

  // Puts the parts of the link's target in front of the parts still to walk, as the system
  // resolves a path; false when it cannot be followed.
  bool Follow(const PathDescriptor& link) {
    if (++links_ > kMaxLinks) return false;
    const std::optional<std::string> target = file_calls::ReadLinkAt(link.Get(), "");
    if (!target) return false;
    const std::deque<std::string> names = NamesIn(*target);
    parts_.insert(parts_.begin(), names.begin(), names.end());
    if (target->starts_with('/')) way_.erase(way_.begin() + 1, way_.end());
    return true;
  }

  bool Strict(bool last) const { return last && rule_ == FolderRule::Private; }

  void CheckLink(const std::string& link, const struct stat& status, bool names_folder) {
    const bool trusted = status.st_uid == user_ || (!Strict(names_folder) && status.st_uid == 0);
    if (!trusted) {
      Refuse(folder_, (Strict(names_folder) ? std::string("it") : link) +
                          " is a symbolic link made by " + OwnerText(status.st_uid));
    }
  }

  void CheckFolder(const std::string& path, const struct stat& status, bool is_folder) {
    const bool strict = Strict(is_folder);
    const std::string subject = strict ? std::string("it") : path;
    if (status.st_uid != user_ && (strict || status.st_uid != 0)) {
      Refuse(folder_, subject + " belongs to " + OwnerText(status.st_uid));
    }
    if (OthersMayWrite(status) && (strict || (status.st_mode & S_ISVTX) == 0)) {
      Refuse(folder_,
             subject + " may be written by other users (mode " + ModeText(status.st_mode) + ")");
    }
  }

  std::string folder_;
  FolderRule rule_;
  bool make_;
  uid_t user_;
  std::deque<std::string> parts_;
  std::vector<HeldFolder> way_;
  int links_ = 0;
};

}  // namespace

PathDescriptor OpenCheckedFolder(const std::string& folder, FolderRule rule, bool make) {
  return PrivateFolderWalk(folder, rule, make).Open();
}

void RequirePrivateFolder(const std::string& folder) {
  OpenCheckedFolder(folder, FolderRule::Private, false);
}

void MakePrivateFolder(const std::string& folder) {
  OpenCheckedFolder(folder, FolderRule::Private, true);
}

void RequireOwnLink(const std::string& path) {
  struct stat status {};
  if (file_calls::Lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode) &&
      status.st_uid != ::geteuid()) {
    RefuseAnotherUsers(path, status);
  }
}

void RefuseAnotherUsers(const std::string& path, const struct stat& status) {
  Refuse(path, (S_ISLNK(status.st_mode) ? "it is a symbolic link made by " : "it belongs to ") +
                   OwnerText(status.st_uid));
}

}  // namespace formlib
