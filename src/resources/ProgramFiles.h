#pragma once

// Where the program keeps its two files, the layout file and the language file: an installed
// program keeps them in the user's settings folder; one run from its build folder or an unpacked
// copy keeps them beside its executable while that folder is writable (so a copy in a folder of
// its own keeps its files with it), else in the settings folder too.

#include <string>

struct ProgramFiles {
  std::string LayoutFileName;
  std::string LanguageFileName;
};

// The two files of the executable at exe_name.
ProgramFiles LocateProgramFiles(const std::string& exe_name);

// The file whose presence marks the executable at exe_name as installed (by cmake --install or
// the package): share/formtweak/installed beside the folder of bin/formtweak.
std::string InstalledMarkerOf(const std::string& exe_name);

// The program's folder in the user's configuration folder, with a trailing '/':
// $XDG_CONFIG_HOME/formtweak/ when that is an absolute path, else ~/.config/formtweak/.
std::string UserConfigurationFolder();

// Before a file of the program is read: a file in the user's settings folder is read only when
// no other user can have planted it (see RequirePrivateFolder, RequireOwnLink); otherwise throws
// formlib::EUnsafePath, naming the path and the reason.
void CheckFolderOf(const std::string& file_name);

// Before a file of the program is written: the checks of CheckFolderOf, then makes the folder
// that is to hold the file, and its parents, where they are missing (in the settings folder
// readable by the user alone). A folder that cannot be made is left to the write that follows,
// which then fails naming the file.
void MakeFolderFor(const std::string& file_name);
