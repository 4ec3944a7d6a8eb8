/*
 * Runs AnswerCommandLine with string streams in place of the real ones and checks its three
 * results together: the status, the output and the error text. An empty status means the program
 * should start; a number means the command line has been answered and is the exit status, 0 for
 * success, 1 for a refused password file and 2 for a usage error. Each test also checks that the
 * stream it does not expect to be used stays empty.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <sstream>

#include "TestFiles.h"
#include "program/CommandLine.h"

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

namespace {

struct Answer {
  std::optional<int> status;
  std::string out;
  std::string err;
};

// Both streams are new for each call, so nothing carries over between two questions in one test.
Answer Ask(const std::vector<std::string>& arguments, const std::string& exe_name = "") {
  std::ostringstream out;
  std::ostringstream err;
  const std::optional<int> status = AnswerCommandLine(arguments, exe_name, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace

TEST(CommandLineTest, NoArgumentsStartsTheProgramSilently) {
  const Answer answer = Ask({});
  EXPECT_EQ(answer.status, std::nullopt);
  EXPECT_THAT(answer.out, IsEmpty());
  EXPECT_THAT(answer.err, IsEmpty());
}

TEST(CommandLineTest, VersionAnswersOnStandardOutputAndSucceeds) {
  const Answer answer = Ask({"--version"});
  EXPECT_EQ(answer.status, 0);
  // MatchesRegex must match the whole output, so any extra line would fail.
  EXPECT_THAT(answer.out, MatchesRegex("formtweak [0-9]+\\.[0-9]+\\.[0-9]+\n"));
  EXPECT_THAT(answer.err, IsEmpty());
}

TEST(CommandLineTest, HelpNamesTheTwoFilesInUse) {
  const TemporaryDirectory folder("formtweak-help");
  for (const std::string option : {"--help", "-h"}) {
    // The two paths are expected in the folder of the executable's name given here; the newline
    // after each shows that the path ends its line.
    const Answer answer = Ask({option}, (folder.Path() / "formtweak").string());
    EXPECT_EQ(answer.status, 0) << option;
    EXPECT_THAT(answer.out, HasSubstr("--version")) << option;
    EXPECT_THAT(answer.out, HasSubstr("--vnc-password")) << option;
    EXPECT_THAT(answer.out, HasSubstr((folder.Path() / "ComStyle.cs").string() + "\n")) << option;
    EXPECT_THAT(answer.out, HasSubstr((folder.Path() / "LanguageJ.ini").string() + "\n")) << option;
    EXPECT_THAT(answer.err, IsEmpty()) << option;
  }
}

// --vnc-password prints the password and the file that keeps it, made on the first use and read
// after; a file it refuses is named with the reason on standard error, with status 1.
TEST(CommandLineTest, VncPasswordPrintsThePasswordAndItsFileOrWhyNot) {
  const TemporaryDirectory folder("formtweak-vnc");
  const std::string file = (folder.Path() / "vnc-password").string();
  // Points the program at a file in the temporary folder; without it the calls below would not use
  // this file, hence the ASSERT.
  ASSERT_EQ(setenv("FORMTWEAK_VNC_PASSWORD_FILE", file.c_str(), 1), 0);
  const Answer made = Ask({"--vnc-password"});
  EXPECT_EQ(made.status, 0);
  EXPECT_THAT(made.out, MatchesRegex("[A-Za-z0-9]{8}\n.*\n"));
  // The file holds the password with its newline, so its bytes followed by the path make up the
  // whole output.
  EXPECT_EQ(made.out, ReadBytes(file) + file + "\n");
  EXPECT_THAT(made.err, IsEmpty());
  EXPECT_EQ(Ask({"--vnc-password"}).out, made.out);

  // Mode 0644 lets other users read the file, which is enough for a refusal.
  ASSERT_EQ(chmod(file.c_str(), 0644), 0);
  const Answer refused = Ask({"--vnc-password"});
  // The environment belongs to the whole process, so the variable is removed before later tests
  // run.
  unsetenv("FORMTWEAK_VNC_PASSWORD_FILE");
  EXPECT_EQ(refused.status, 1);
  EXPECT_THAT(refused.out, IsEmpty());
  EXPECT_EQ(refused.err, "formtweak: refusing the VNC password file " + file + ": Unable to use " +
                             file +
                             ": other users may read or write it (mode 0644); chmod 600 it\n");
}

// One bad argument is enough: with --help next to --versio the help is not printed and the status
// is 2.
TEST(CommandLineTest, AnythingElseIsAUsageErrorNamedOnStandardError) {
  struct Case {
    std::vector<std::string> arguments;
    std::string complaint;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-platform", "offscreen"}, "unknown option '-platform'"},
      {{"--help", "--versio"}, "unknown option '--versio'"},
      {{"layout.cs"}, "unexpected argument 'layout.cs'"},
  };
  for (const Case& c : cases) {
    const Answer answer = Ask(c.arguments);
    EXPECT_EQ(answer.status, 2) << c.complaint;
    EXPECT_THAT(answer.err, HasSubstr(c.complaint));
    EXPECT_THAT(answer.err, HasSubstr("formtweak --help")) << c.complaint;
    EXPECT_THAT(answer.out, IsEmpty()) << c.complaint;
  }
}
