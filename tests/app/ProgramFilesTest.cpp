#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "ProgramFiles.h"
#include "TestFiles.h"
#include "app/ProgramFixture.h"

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
  if (geteuid() != 0) return Names(LocateProgramFiles(exe_name));
  int channel[2];
  if (pipe(channel) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    constexpr uid_t kNobody = 65534;
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(1);
    const ProgramFiles files = LocateProgramFiles(exe_name);
    const std::string answer = files.LayoutFileName + '\n' + files.LanguageFileName;
    const bool written =
        write(channel[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
    _exit(written ? 0 : 1);
  }
  close(channel[1]);
  std::string answer;
  char buffer[512];
  for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
    answer.append(buffer, got);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  const std::size_t line_end = answer.find('\n');
  return std::vector<std::string>{answer.substr(0, line_end), answer.substr(line_end + 1)};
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

using ProgramFilesWriteTest = ProgramTest;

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
