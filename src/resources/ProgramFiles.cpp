/*
 * Chooses the folder for the layout and language files and prepares it for reading or writing.
 * LocateProgramFiles() picks between the executable's folder and the settings folder;
 * CheckFolderOf() and MakeFolderFor() later recognise the settings folder by comparing paths, and
 * apply the strict ownership rules only there.
 */
#include "resources/ProgramFiles.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "rtl/FilePaths.h"
#include "rtl/PrivateFolder.h"

using namespace formlib;

namespace {

constexpr const char* kLayoutFile = "ComStyle.cs";
constexpr const char* kLanguageFile = "LanguageJ.ini";

std::string HomeFolder() {
  // An empty HOME counts as unset and the user database is asked instead. If that has no answer
  // either, the result is empty and the settings path starts at the root.
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  const passwd* user = getpwuid(getuid());
  return user && user->pw_dir ? user->pw_dir : "";
}

bool IsInstalled(const std::string& exe_name) {
  struct stat status {};
  // Without a folder in exe_name the marker's path would not be tied to the executable, so such a
  // name never counts as installed.
  return !ExtractFilePath(exe_name).empty() &&
         stat(InstalledMarkerOf(exe_name).c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The settings folder without its trailing '/', when file_name lies in it; else empty.
std::string SettingsFolderOf(const std::string& file_name) {
  const std::string settings = UserConfigurationFolder();
  // Only files directly in the folder match: $HOME/.config/formtweak/ComStyle.cs gives
  // $HOME/.config/formtweak, while a file in a subfolder gives an empty string.
  if (ExtractFilePath(file_name) != settings) return {};
  return settings.substr(0, settings.size() - 1);
}

}  // namespace

std::string UserConfigurationFolder() {
  const char* config_home = std::getenv("XDG_CONFIG_HOME");
  // XDG_CONFIG_HOME counts only when absolute; a relative one is ignored, as desktops do.
  if (config_home && config_home[0] == '/') return std::string(config_home) + "/formtweak/";
  return HomeFolder() + "/.config/formtweak/";
}

std::string InstalledMarkerOf(const std::string& exe_name) {
  return ExtractFilePath(exe_name) + FORMTWEAK_INSTALLED_MARKER;
}

ProgramFiles LocateProgramFiles(const std::string& exe_name) {
  const std::string beside = ExtractFilePath(exe_name);
  const bool keep_beside =
      !beside.empty() && !IsInstalled(exe_name) && access(beside.c_str(), W_OK) == 0;
  const std::string folder = keep_beside ? beside : UserConfigurationFolder();
  return {folder + kLayoutFile, folder + kLanguageFile};
}

void CheckFolderOf(const std::string& file_name) {
  const std::string settings = SettingsFolderOf(file_name);
  if (settings.empty()) return;
  RequirePrivateFolder(settings);
  RequireOwnLink(file_name);
}

void MakeFolderFor(const std::string& file_name) {
  if (const std::string settings = SettingsFolderOf(file_name); !settings.empty()) {
    MakePrivateFolder(settings);
    RequireOwnLink(file_name);
    return;
  }
  const std::filesystem::path folder = std::filesystem::path(file_name).parent_path();
  if (folder.empty()) return;
  std::error_code left_to_the_write;
  // With an error_code argument a failure does not throw here.
  std::filesystem::create_directories(folder, left_to_the_write);
}
