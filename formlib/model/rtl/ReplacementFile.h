#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "rtl/FileDescriptor.h"

namespace formlib {

// When a replacement gets its temporary name.
enum class ReplacementNaming {
  // As late as the file system allows: a file without a name is named just before the rename.
  AtTheRename,
  // When it is made: for where an unnamed file cannot be named (no /proc mounted).
  FromTheStart,
};

// The new contents of a file, made in the file's directory to be renamed over it. Where the
// file system allows, the file has no name while it is written (O_TMPFILE), so that a process
// killed then leaves nothing behind; it gets a temporary name (".replacing-" and six letters or
// digits) only just before the rename. It is locked (flock) as long as this object holds it, so
// that RemoveLeftoverReplacements tells a killed process's leftover from one still in use. Any
// failure throws std::system_error; the temporary name, if any, is removed unless it has
// replaced the file.
class ReplacementFile {
 public:
  // Makes the file, with permission bits `mode` less the umask, in the directory open as
  // `directory` (which must outlive this); failures are reported under `reported_path`.
  ReplacementFile(int directory, std::string reported_path, mode_t mode,
                  ReplacementNaming naming = ReplacementNaming::AtTheRename);
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  int Descriptor() const { return file_.Get(); }

  // Gives a file without a name its temporary name, linked through /proc/self/fd. False when
  // that link does not exist (no /proc mounted): the contents must then be written again into
  // a replacement named from the start.
  bool Name();

  // Names the file if it has no name yet and renames it over `name` in the directory. The file
  // stays open and locked until this object goes; its contents must have been synced, as a
  // failed close is no longer reported.
  void Replace(const std::string& name);

 private:
  void OpenNamed(mode_t mode);

  int directory_;
  std::string reported_path_;
  FileDescriptor file_{-1};
  std::string temporary_name_;  // empty while the file has no name
  bool renamed_ = false;
};

// Removes the temporary files that replacements killed before their rename left in the
// directory open as `directory`: only regular files of the temporary-name pattern, owned by this
// process's user, that no live process holds locked. Failures are ignored: a leftover never stops a
// save.
void RemoveLeftoverReplacements(int directory);

}  // namespace formlib
