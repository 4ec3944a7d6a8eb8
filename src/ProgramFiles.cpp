/*
 * Chooses one folder for both program files. LocateProgramFiles only tests and joins paths, so the
 * fallback folder may not exist until MakeFolderFor creates it.
 */
#include "ProgramFiles.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "rtl/FilePaths.h"

using namespace formlib;

namespace {

constexpr const char* kLayoutFile = "ComStyle.cs";
constexpr const char* kLanguageFile = "LanguageJ.ini";

std::string HomeFolder() {
  // An empty HOME counts as unset, and the user database is asked instead.
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  const passwd* user = getpwuid(getuid());
  return user && user->pw_dir ? user->pw_dir : "";
}

}  // namespace

std::string UserConfigurationFolder() {
  const char* config_home = std::getenv("XDG_CONFIG_HOME");
  // XDG_CONFIG_HOME counts only when absolute; a relative one is ignored, as desktops do.
  if (config_home && config_home[0] == '/') return std::string(config_home) + "/formtweak/";
  return HomeFolder() + "/.config/formtweak/";
}

ProgramFiles LocateProgramFiles(const std::string& exe_name) {
  const std::string beside = ExtractFilePath(exe_name);
  // Either folder ends in '/', as the names are appended directly: /opt/x/prog gives
  // /opt/x/ComStyle.cs while /opt/x/ is writable.
  const std::string folder =
      !beside.empty() && access(beside.c_str(), W_OK) == 0 ? beside : UserConfigurationFolder();
  return {folder + kLayoutFile, folder + kLanguageFile};
}

void MakeFolderFor(const std::string& file_name) {
  const std::filesystem::path folder = std::filesystem::path(file_name).parent_path();
  if (folder.empty()) return;
  // Passing an error code keeps create_directories from throwing when a folder cannot be made.
  std::error_code left_to_the_write;
  std::filesystem::create_directories(folder, left_to_the_write);
}
