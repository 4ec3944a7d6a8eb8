#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>

#include "TestFiles.h"
#include "Unprivileged.h"
#include "app/ProgramFixture.h"
#include "resources/ProgramFiles.h"

using namespace formlib;

namespace {

namespace fs = std::filesystem;

// Sets an environment variable (or unsets it, given nothing) for the scope of the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    Assign(value);
  }
  ~ScopedVariable() { Assign(saved_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void Assign(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> saved_;
};

std::vector<std::string> Names(const ProgramFiles& files) {
  return {files.LayoutFileName, files.LanguageFileName};
}

// The files of exe_name as a user who cannot write into read-only folders finds them: this
// user, or, as root writes everywhere, "nobody" in a child process. Nothing when the child
// cannot become "nobody".
std::optional<std::vector<std::string>> LocateAsUnprivilegedUser(const std::string& exe_name) {
  const std::optional<std::string> answer = AnswerTextAsUnprivilegedUser([&] {
    const ProgramFiles files = LocateProgramFiles(exe_name);
    return files.LayoutFileName + '\n' + files.LanguageFileName;
  });
  if (!answer) return std::nullopt;
  const std::size_t line_end = answer->find('\n');
  return std::vector<std::string>{answer->substr(0, line_end), answer->substr(line_end + 1)};
}

}  // namespace

TEST(ProgramFilesTest, AWritableExecutableFolderKeepsBothFilesBesideTheExecutable) {
  const TemporaryDirectory folder("formtweak-files");
  EXPECT_EQ(Names(LocateProgramFiles((folder.Path() / "formtweak").string())),
            (std::vector<std::string>{(folder.Path() / "ComStyle.cs").string(),
                                      (folder.Path() / "LanguageJ.ini").string()}));
}

TEST(ProgramFilesTest, AReadOnlyExecutableFolderSendsBothFilesToTheConfigurationFolder) {
  const TemporaryDirectory folder("formtweak-files");
  const fs::path installed = folder.Path() / "bin";
  fs::create_directory(installed);
  fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(installed, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
  const ScopedVariable config_home("XDG_CONFIG_HOME", (folder.Path() / "config").string());

  const std::optional<std::vector<std::string>> names =
      LocateAsUnprivilegedUser((installed / "formtweak").string());
  if (!names) GTEST_SKIP() << "cannot run as a user without root's rights here";
  EXPECT_EQ(*names, (std::vector<std::string>{
                        (folder.Path() / "config/formtweak/ComStyle.cs").string(),
                        (folder.Path() / "config/formtweak/LanguageJ.ini").string()}));
  EXPECT_FALSE(fs::exists(folder.Path() / "config")) << "made before the first write";
}

// The file cmake --install puts in share/formtweak/ tells an installed program, which keeps its
// files in the settings folder even where it may write beside its executable (as root may
// anywhere), from one in a build folder or an unpacked copy.
TEST(ProgramFilesTest, AnInstalledProgramKeepsItsFilesInTheSettingsFolder) {
  const TemporaryDirectory prefix("formtweak-prefix");
  fs::create_directory(prefix.Path() / "bin");
  const std::string exe_name = (prefix.Path() / "bin/formtweak").string();
  const ScopedVariable config_home("XDG_CONFIG_HOME", (prefix.Path() / "config").string());
  EXPECT_EQ(Names(LocateProgramFiles(exe_name)),
            (std::vector<std::string>{(prefix.Path() / "bin/ComStyle.cs").string(),
                                      (prefix.Path() / "bin/LanguageJ.ini").string()}));

  EXPECT_EQ(fs::weakly_canonical(InstalledMarkerOf(exe_name)),
            prefix.Path() / "share/formtweak/installed");
  fs::create_directories(prefix.Path() / "share/formtweak");
  WriteBytes(InstalledMarkerOf(exe_name), "");
  EXPECT_EQ(
      Names(LocateProgramFiles(exe_name)),
      (std::vector<std::string>{(prefix.Path() / "config/formtweak/ComStyle.cs").string(),
                                (prefix.Path() / "config/formtweak/LanguageJ.ini").string()}));
}

TEST(ProgramFilesTest, TheConfigurationFolderFollowsTheBaseDirectoryRules) {
  struct Case {
    std::optional<std::string> config_home;
    std::string expected;
  };
  const Case cases[] = {
      {"/srv/settings", "/srv/settings/formtweak/"},
      {std::nullopt, "/home/ada/.config/formtweak/"},
      {"", "/home/ada/.config/formtweak/"},
      {"relative/settings", "/home/ada/.config/formtweak/"},
  };
  const ScopedVariable home("HOME", "/home/ada");
  for (const Case& c : cases) {
    const ScopedVariable config_home("XDG_CONFIG_HOME", c.config_home);
    EXPECT_EQ(UserConfigurationFolder(), c.expected) << c.config_home.value_or("(unset)");
  }
}

class ProgramFilesWriteTest : public ProgramTest {
 protected:
  // Save, Load, the export and the import (as at start-up, which shows what it throws), in turn.
  void SaveLoadExportImport() {
    input.Click(*Editor().btnSave);
    input.Click(*Editor().btnLoad);
    input.Press(*Editor().btnSave, mbRight, 10, 10);
    input.Release(*Editor().btnSave, mbRight, 10, 10);
    try {
      Editor().LoadLanguageFile();
    } catch (const Exception& refusal) {
      Application->ShowException(refusal);
    }
  }
};

TEST_F(ProgramFilesWriteTest, TheFirstWriteMakesTheMissingFolderOfEachFile) {
  const fs::path folder = Directory() / "config" / "formtweak";
  Editor().LayoutFileName = (folder / "ComStyle.cs").string();
  Editor().LanguageFileName = (folder / "LanguageJ.ini").string();
  OpenEditor();

  input.Click(*Editor().btnSave);
  input.Press(*Editor().btnSave, mbRight, 10, 10);
  input.Release(*Editor().btnSave, mbRight, 10, 10);

  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_NE(ReadBytes(folder / "ComStyle.cs").find("[Form1]"), std::string::npos);
  EXPECT_NE(ReadBytes(folder / "LanguageJ.ini").find("[Form1]"), std::string::npos);
}

// A settings folder that another user could change (here: it is root's, and the program runs as
// "nobody") is neither read nor written: Save, Load, the export and the import each say which
// folder and why, and nothing in it changes.
TEST_F(ProgramFilesWriteTest, ASettingsFolderAnotherUserCouldChangeIsNeitherReadNorWritten) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may make a folder another user owns";
  const ScopedVariable config_home("XDG_CONFIG_HOME", (Directory() / "config").string());
  const fs::path folder = Directory() / "config" / "formtweak";
  fs::create_directories(folder);
  GiveToUnprivilegedUser(Directory());
  GiveToUnprivilegedUser(Directory() / "config");
  const std::string old_layout =
      "[Form1]\r\nButton1=FontStyle,0,FontSize,8,Left,1,Top,1,"
      "Width,1,Height,1\r\n";
  WriteBytes(folder / "ComStyle.cs", old_layout);
  Editor().LayoutFileName = (folder / "ComStyle.cs").string();
  Editor().LanguageFileName = (folder / "LanguageJ.ini").string();
  ASSERT_EQ(UserConfigurationFolder(), folder.string() + "/");
  OpenEditor();
  const int left = Form1->Button1->Left();

  const std::optional<std::string> messages = AnswerTextAsUnprivilegedUser([&] {
    SaveLoadExportImport();
    std::string all;
    for (const std::string& message : TakeMessages()) all += message + "\n";
    return all + "Left " + std::to_string(Form1->Button1->Left()) + "\n";
  });
  if (!messages) GTEST_SKIP() << "cannot run as a user without root's rights here";
  const std::string refusal =
      "Unable to use " + folder.string() + ": it belongs to another user (uid 0)\n";
  EXPECT_EQ(*messages,
            refusal + refusal + refusal + refusal + "Left " + std::to_string(left) + "\n");
  EXPECT_EQ(ReadBytes(folder / "ComStyle.cs"), old_layout);
  EXPECT_FALSE(fs::exists(folder / "LanguageJ.ini"));
}

// A copy of the program run from a folder other users may write (sticky or not) keeps its files
// beside it, but uses no file or link there that another user planted: Save, Load, the export
// and the import each refuse it, naming the file and why, and what a planted link names is
// neither changed nor made. A link the user made is followed.
TEST_F(ProgramFilesWriteTest, AFileOrLinkAnotherUserPlantedBesideTheProgramIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may make a file another user owns";
  OpenEditor();
  const std::string layout = Editor().LayoutFileName;
  const std::string language = Editor().LanguageFileName;
  ASSERT_EQ(layout, (Directory() / "ComStyle.cs").string());
  const fs::path elsewhere = Directory() / "elsewhere";
  fs::create_directory(elsewhere);
  const fs::path secret = elsewhere / "secret";
  WriteBytes(secret, "root's alone\n");
  ASSERT_EQ(chmod(secret.c_str(), 0600), 0);
  const fs::path made = elsewhere / "made.ini";

  struct Plant {
    const char* why;
    std::function<void(const fs::path& file, const fs::path& target)> plant;
    std::string reason;
  };
  const Plant plants[] = {
      {"a link another user made",
       [](const fs::path& file, const fs::path& target) {
         fs::create_symlink(target, file);
         ASSERT_EQ(lchown(file.c_str(), kNobody, kNobody), 0);
       },
       "it is a symbolic link made by another user (uid 65534)"},
      {"a file of another user's",
       [](const fs::path& file, const fs::path&) {
         WriteBytes(file, "[Form1]\r\n");
         ASSERT_EQ(chown(file.c_str(), kNobody, kNobody), 0);
       },
       "it belongs to another user (uid 65534)"},
  };
  for (const mode_t mode : {0777, 01777}) {
    ASSERT_EQ(chmod(Directory().c_str(), mode), 0);
    for (const Plant& plant : plants) {
      const std::string why = std::string(plant.why) + ", folder mode " + std::to_string(mode);
      plant.plant(layout, secret);
      plant.plant(language, made);
      SaveLoadExportImport();
      const std::string layout_refusal = "Unable to use " + layout + ": " + plant.reason;
      const std::string language_refusal = "Unable to use " + language + ": " + plant.reason;
      EXPECT_EQ(TakeMessages(), (std::vector<std::string>{layout_refusal, layout_refusal,
                                                          language_refusal, language_refusal}))
          << why;
      EXPECT_EQ(ReadBytes(secret), "root's alone\n") << why;
      EXPECT_FALSE(fs::exists(made)) << why;
      fs::remove(layout);
      fs::remove(language);
    }
  }

  fs::create_symlink(made, layout);
  input.Click(*Editor().btnSave);
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_NE(ReadBytes(made).find("[Form1]"), std::string::npos);
}
