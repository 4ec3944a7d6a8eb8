#pragma once

// Where the program keeps its two files, the layout file and the language file: beside the
// executable while its folder is writable (a program unpacked into a folder of its own keeps
// its files with it), otherwise in the user's configuration folder (an installed program).

#include <string>

struct ProgramFiles {
  std::string LayoutFileName;
  std::string LanguageFileName;
};

// The two files of the executable at exe_name.
ProgramFiles LocateProgramFiles(const std::string& exe_name);

// The program's folder in the user's configuration folder, with a trailing '/':
// $XDG_CONFIG_HOME/formtweak/ when that is an absolute path, else ~/.config/formtweak/.
std::string UserConfigurationFolder();

// Makes the folder that is to hold file_name, and its parents, where they are missing. A folder
// that cannot be made is left to the write that follows, which then fails naming the file.
void MakeFolderFor(const std::string& file_name);
