#pragma once

// The password of the VNC session that scripts/run.sh starts where there is no desktop. run.sh
// asks the program for it (formtweak --vnc-password), so that its file is made and read through
// the same checks as the program's own files, never by a shell redirection into a path.

#include <string>

struct VncPasswordFile {
  std::string path;
  bool in_settings_folder;  // the default file, in the settings folder, rather than one named
};

// $FORMTWEAK_VNC_PASSWORD_FILE when it is set and not empty, else vnc-password in the user's
// settings folder.
VncPasswordFile LocateVncPasswordFile();

// The password in the file (its first line), made first with a new random one where there is
// no file. The way to the file is walked and judged as formlib::OpenCheckedFolder does, making
// the missing folders: the settings folder must be the user's alone; the folder of a file the
// user named may also be root's, or writable by all when sticky (as /tmp). The file is made
// (O_CREAT | O_EXCL | O_NOFOLLOW, mode 0600) in the folder held open, and read through a
// descriptor judged by fstat: the user's, and neither readable nor writable by anyone else. A
// link in its place is followed only when the user made it.
// Throws formlib::EUnsafePath naming the folder or file and the reason, formlib::Exception when
// the file cannot be made or read, or holds no password.
std::string ReadOrMakeVncPassword(const VncPasswordFile& file);
