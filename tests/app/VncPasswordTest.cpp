#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

#include "RaceAgainstOtherUser.h"
#include "TestFiles.h"
#include "Unprivileged.h"
#include "resources/VncPassword.h"
#include "rtl/PrivateFolder.h"

using namespace formlib;

namespace {

namespace fs = std::filesystem;

// The first use makes the file, the user's alone, with eight letters and digits; later uses
// read the same password back.
TEST(VncPasswordTest, TheFirstUseMakesAPrivateFileThatLaterUsesRead) {
  const TemporaryDirectory top("vnc-password");
  const VncPasswordFile file{(top.Path() / "config/formtweak/vnc-password").string(), true};
  const std::string password = ReadOrMakeVncPassword(file);
  EXPECT_EQ(password.size(), 8u);
  EXPECT_EQ(
      password.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
      std::string::npos)
      << password;
  EXPECT_EQ(ReadBytes(file.path), password + "\n");
  for (const fs::path& made : {fs::path(file.path), fs::path(file.path).parent_path()}) {
    struct stat status {};
    ASSERT_EQ(stat(made.c_str(), &status), 0) << made;
    EXPECT_EQ(status.st_mode & 077, 0u) << made;
  }
  EXPECT_EQ(ReadOrMakeVncPassword(file), password);
}

// Another user plants a password file of theirs, or the settings folder that is to hold it, in
// a sticky folder open to all, at any moment of the calls that make and read the password,
// which start afresh each time: the password is never one they planted, nor written where
// they can read it.
TEST(VncPasswordRaceSlowTest, AFileOrFolderPlantedMeanwhileIsNeverUsed) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can race another user here";
  const TemporaryDirectory top("vnc-password-race");
  fs::permissions(top.Path(), fs::perms::owner_all | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  const fs::path shared = top.Path() / "shared";
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  const std::string planted = "theirs00\n";
  struct Case {
    const char* why;
    VncPasswordFile file;
    fs::path planted_folder;  // made by the other user first, or empty
  };
  // The files named first: GCC 12 at -O2 takes strings made inside the array's braces for
  // maybe uninitialized.
  const VncPasswordFile named_file{(shared / "vnc-password").string(), false};
  const VncPasswordFile settings_file{(shared / "formtweak/vnc-password").string(), true};
  const Case cases[] = {
      {"a file named in a sticky folder", named_file, {}},
      {"the settings folder in a sticky folder", settings_file, shared / "formtweak"},
  };
  const SlowedFileCalls slowed;
  for (const Case& c : cases) {
    const fs::path file = c.file.path;
    const auto plant = [&] {
      if (!c.planted_folder.empty() && mkdir(c.planted_folder.c_str(), 0777) != 0) return;
      const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (descriptor >= 0) {
        const bool written = write(descriptor, planted.data(), planted.size()) ==
                             static_cast<ssize_t>(planted.size());
        close(descriptor);
        if (!written) return;
      }
      Spin(100000);
      // What root wrote stays, for the victim to find.
      if (ReadBytes(file) == planted) unlink(file.c_str());
      if (!c.planted_folder.empty()) rmdir(c.planted_folder.c_str());
    };
    const auto try_once = [&] {
      std::error_code ignored;
      fs::remove(file, ignored);
      if (!c.planted_folder.empty()) fs::remove_all(c.planted_folder, ignored);
      std::string password;
      try {
        password = ReadOrMakeVncPassword(c.file);
      } catch (const Exception&) {
        return false;
      }
      struct stat status {};
      struct stat folder {};
      const bool theirs = (stat(file.c_str(), &status) == 0 &&
                           (status.st_uid != 0 || (status.st_mode & 077) != 0)) ||
                          (lstat(file.parent_path().c_str(), &folder) == 0 && folder.st_uid != 0);
      return password + "\n" == planted || (theirs && ReadBytes(file) == password + "\n");
    };
    const std::optional<RaceTally> tally =
        RaceAgainstUnprivilegedUser(plant, try_once, std::chrono::milliseconds(2500));
    if (!tally) GTEST_SKIP() << "cannot run as a user without root's rights here";
    std::cout << c.why << ": " << tally->breaches << " breaches in " << tally->tries << " tries\n";
    EXPECT_GT(tally->tries, 100) << c.why;
    EXPECT_EQ(tally->breaches, 0) << c.why;
  }
}

}  // namespace
