#pragma once

// Finds a file through the folder that holds it, held open while the file is looked up, judged
// and used, so that what is judged is what is used: no folder renamed, and no link or file
// swapped, between a check and the read or write can send the program to another file.

#include <sys/stat.h>

#include <optional>
#include <string>

#include "rtl/FileDescriptor.h"

namespace formlib {

// The folder that holds a file, open.
class FolderOfFile {
 public:
  // Opens the folder part of `path` (the folder `base` itself when there is none) relative to
  // `base` (AT_FDCWD: the current folder), with O_PATH: to look in it, and to open a descriptor
  // of its own that reads, syncs or makes files in it. Failures throw std::system_error naming
  // reported_path.
  FolderOfFile(int base, const std::string& path, const std::string& reported_path);

  int Descriptor() const { return folder_.Get(); }
  // The file's name in the folder.
  const std::string& Name() const { return name_; }

  // Throws EUnsafePath ("Unable to use <path>: it belongs to another user (uid N)", or "it is a
  // symbolic link made by another user (uid N)") when the entry `status` describes (the file,
  // or a link in its place) is not this user's in a folder that other users may change: one
  // that its group or others may write (sticky or not), or that belongs to a user neither this
  // one nor root. Another user could have planted it there.
  void RequireOwnEntry(const struct stat& status) const;

 private:
  PathDescriptor folder_;
  std::string name_;
  std::string reported_path_;
  bool others_may_change_ = false;
};

// A file found through its folder.
struct FoundFile {
  FolderOfFile folder;
  std::optional<struct stat> status;  // the file's, without following a link; none when missing
};

// The file at path: a symbolic link in its place is followed (its text read from the link
// itself, relative to the folder holding it) up to the system's limit, each link and the file
// judged by FolderOfFile::RequireOwnEntry. None, with errno set, when a folder on the way is
// missing (ENOENT, ENOTDIR). Other failures throw std::system_error naming path.
std::optional<FoundFile> FindFile(const std::string& path);

// Opens the file `found` found, with `flags` (O_NOFOLLOW added), and puts its status in
// `status`. Throws std::system_error naming path when it cannot, or when another file has taken
// its place since it was found (EAGAIN).
FileDescriptor OpenFoundFile(const FoundFile& found, int flags, const std::string& path,
                             struct stat& status);

}  // namespace formlib
