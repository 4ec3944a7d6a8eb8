#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

#include "RaceAgainstOtherUser.h"
#include "TestFiles.h"
#include "Unprivileged.h"
#include "rtl/AtomicFile.h"
#include "rtl/FilePaths.h"
#include "rtl/PrivateFolder.h"

namespace formlib {
namespace {

namespace fs = std::filesystem;

// A user who is neither the one checking nor root.
constexpr uid_t kOtherUser = 12345;

// Gives path (a link itself, not what it names) to `owner`, and sets its mode unless it is a
// link.
void Own(const fs::path& path, uid_t owner, std::optional<mode_t> mode = std::nullopt) {
  if (geteuid() == 0) {
    ASSERT_EQ(lchown(path.c_str(), owner, owner), 0) << path;
  }
  if (mode) {
    ASSERT_EQ(chmod(path.c_str(), *mode), 0) << path;
  }
}

// The user the checks run as: "nobody" in a child process when the tests run as root.
uid_t CheckingUser() { return geteuid() == 0 ? kNobody : geteuid(); }

void MakeFolder(const fs::path& path, uid_t owner, mode_t mode) {
  fs::create_directory(path);
  Own(path, owner, mode);
}

void MakeLink(const fs::path& path, const fs::path& target, uid_t owner) {
  fs::create_symlink(target, path);
  Own(path, owner);
}

// What a check says, run as the checking user: "" when it passes, else its message.
std::optional<std::string> Verdict(const std::function<void()>& check) {
  return AnswerTextAsUnprivilegedUser([&]() -> std::string {
    try {
      check();
      return "";
    } catch (const EUnsafePath& refusal) {
      return refusal.Message();
    }
  });
}

// Each case lays out a way under a folder of the checking user's (`top`) to the settings folder
// top/config/formtweak, and says what of the message tells why it is refused ("" where the
// folder passes). Cases that need another user's files run only as root.
TEST(PrivateFolderTest, AFolderAnotherUserCouldChangeIsRefusedWithTheReason) {
  const uid_t me = CheckingUser();
  struct Case {
    const char* why;
    std::function<void(const fs::path& top)> lay_out;
    std::string refusal;
    bool needs_another_user = false;
  };
  const Case cases[] = {
      {"a folder of the user's that only the user may write",
       [&](const fs::path& top) {
         MakeFolder(top / "config", me, 0755);
         MakeFolder(top / "config/formtweak", me, 0700);
       },
       ""},
      {"a folder not made yet, in a folder of the user's",
       [&](const fs::path& top) { MakeFolder(top / "config", me, 0755); }, ""},
      {"a folder others may write",
       [&](const fs::path& top) {
         MakeFolder(top / "config", me, 0755);
         MakeFolder(top / "config/formtweak", me, 0777);
       },
       "formtweak: it may be written by other users (mode 0777)"},
      {"a folder its group may write",
       [&](const fs::path& top) {
         MakeFolder(top / "config", me, 0755);
         MakeFolder(top / "config/formtweak", me, 0770);
       },
       "formtweak: it may be written by other users (mode 0770)"},
      {"a folder of another user's",
       [&](const fs::path& top) {
         MakeFolder(top / "config", me, 0755);
         MakeFolder(top / "config/formtweak", kOtherUser, 0755);
       },
       "formtweak: it belongs to another user (uid 12345)", true},
      {"a link another user made to a folder of theirs",
       [&](const fs::path& top) {
         MakeFolder(top / "config", me, 0755);
         MakeFolder(top / "theirs", kOtherUser, 0700);
         MakeLink(top / "config/formtweak", top / "theirs", kOtherUser);
       },
       "formtweak: it is a symbolic link made by another user (uid 12345)", true},
      {"a link the user made to a folder of the user's",
       [&](const fs::path& top) {
         MakeFolder(top / "config", me, 0755);
         MakeFolder(top / "mine", me, 0700);
         MakeLink(top / "config/formtweak", "../mine", me);
       },
       ""},
      {"a link the user made to a folder of another user's",
       [&](const fs::path& top) {
         MakeFolder(top / "config", me, 0755);
         MakeFolder(top / "theirs", kOtherUser, 0700);
         MakeLink(top / "config/formtweak", top / "theirs", me);
       },
       "formtweak: it belongs to another user (uid 12345)", true},
      {"a folder above that others may write",
       [&](const fs::path& top) {
         MakeFolder(top / "config", me, 0777);
         MakeFolder(top / "config/formtweak", me, 0700);
       },
       "/config may be written by other users (mode 0777)"},
      {"a folder above that all may write but only owners rename in (sticky, as /tmp)",
       [&](const fs::path& top) {
         MakeFolder(top / "config", me, 01777);
         MakeFolder(top / "config/formtweak", me, 0700);
       },
       ""},
      {"a folder above of another user's",
       [&](const fs::path& top) {
         MakeFolder(top / "config", kOtherUser, 0755);
         MakeFolder(top / "config/formtweak", me, 0700);
       },
       "/config belongs to another user (uid 12345)", true},
      {"a link on the way that another user made",
       [&](const fs::path& top) {
         MakeFolder(top / "real-config", me, 0755);
         MakeFolder(top / "real-config/formtweak", me, 0700);
         MakeLink(top / "config", "real-config", kOtherUser);
       },
       "/config is a symbolic link made by another user (uid 12345)", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    if (c.needs_another_user && geteuid() != 0) continue;
    const TemporaryDirectory top("private-folder");
    GiveToUnprivilegedUser(top.Path());
    c.lay_out(top.Path());
    const std::string folder = (top.Path() / "config/formtweak").string();
    const std::optional<std::string> verdict = Verdict([&] { RequirePrivateFolder(folder); });
    if (!verdict) GTEST_SKIP() << "cannot run as a user without root's rights here";
    if (c.refusal.empty()) {
      EXPECT_EQ(*verdict, "");
    } else {
      EXPECT_TRUE(verdict->starts_with("Unable to use " + folder + ": ")) << *verdict;
      EXPECT_TRUE(verdict->ends_with(c.refusal)) << *verdict;
    }
  }
}

// A missing settings folder is made readable by the user alone; one in a folder others may
// write is not made at all.
TEST(PrivateFolderTest, MakePrivateFolderMakesTheMissingFoldersOnlyWhereItIsSafe) {
  const TemporaryDirectory top("private-folder");
  GiveToUnprivilegedUser(top.Path());
  MakeFolder(top.Path() / "shared", CheckingUser(), 0777);
  const fs::path good = top.Path() / "config/formtweak";
  const fs::path bad = top.Path() / "shared/formtweak";
  const std::optional<std::string> verdicts = AnswerTextAsUnprivilegedUser([&] {
    std::string answer;
    for (const fs::path& folder : {good, bad}) {
      try {
        MakePrivateFolder(folder.string());
        answer += "made;";
      } catch (const EUnsafePath&) {
        answer += "refused;";
      }
    }
    return answer;
  });
  if (!verdicts) GTEST_SKIP() << "cannot run as a user without root's rights here";
  EXPECT_EQ(*verdicts, "made;refused;");
  for (const fs::path& made : {good, good.parent_path()}) {
    struct stat status {};
    ASSERT_EQ(stat(made.c_str(), &status), 0) << made;
    EXPECT_EQ(status.st_mode & 07777, 0700u) << made;
    EXPECT_EQ(status.st_uid, CheckingUser()) << made;
  }
  EXPECT_FALSE(fs::exists(bad));
}

// A layout file linked elsewhere is followed when the user made the link; a link someone else
// made (in a folder only the user may write, that can be only root) is refused.
TEST(PrivateFolderTest, OnlyALinkTheUserMadeIsFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may make a link another user owns";
  const TemporaryDirectory top("private-folder");
  GiveToUnprivilegedUser(top.Path());
  const fs::path own = top.Path() / "own.cs";
  const fs::path planted = top.Path() / "planted.cs";
  MakeLink(own, "/etc/passwd", CheckingUser());
  MakeLink(planted, "/etc/passwd", 0);
  const std::optional<std::string> verdicts = AnswerTextAsUnprivilegedUser([&] {
    std::string answer;
    for (const fs::path& file : {own, planted, top.Path() / "missing.cs"}) {
      try {
        RequireOwnLink(file.string());
        answer += "followed;";
      } catch (const EUnsafePath& refusal) {
        answer += refusal.Message() + ";";
      }
    }
    return answer;
  });
  if (!verdicts) GTEST_SKIP() << "cannot run as a user without root's rights here";
  EXPECT_EQ(*verdicts, "followed;Unable to use " + planted.string() +
                           ": it is a symbolic link made by another user (uid 0);followed;");
}

// Another user makes the settings folder, with a layout file of theirs in it, in a sticky folder
// open to all (an XDG_CONFIG_HOME in /tmp), at any moment of a Save's or a Load's calls, which
// make the folder anew each time: a Save never writes into their folder, a Load never reads
// their file.
TEST(PrivateFolderRaceSlowTest, AFolderPlantedDuringASaveOrLoadIsNeverUsed) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can race another user here";
  const TemporaryDirectory top("private-folder-race");
  fs::permissions(top.Path(), fs::perms::owner_all | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  const fs::path shared = top.Path() / "shared";
  MakeFolder(shared, 0, 01777);
  const fs::path folder = shared / "formtweak";
  const fs::path file = folder / "ComStyle.cs";
  const std::string planted = "[Form1]\r\nButton1=theirs\r\n";
  const std::string saved = "[Form1]\r\nButton1=root's\r\n";
  const auto plant = [&] {
    if (mkdir(folder.c_str(), 0777) != 0) return;
    struct stat made {};
    if (lstat(folder.c_str(), &made) != 0) return;
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0) {
      const bool written =
          write(descriptor, planted.data(), planted.size()) == static_cast<ssize_t>(planted.size());
      close(descriptor);
      if (!written) return;
    }
    // Kept for as long as a Save takes, or until the victim removes it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
    struct stat now {};
    while (lstat(folder.c_str(), &now) == 0 && now.st_ino == made.st_ino &&
           std::chrono::steady_clock::now() < end) {
    }
    // What root wrote into the folder stays, for the victim to find.
    if (ReadBytes(file) == planted) unlink(file.c_str());
    rmdir(folder.c_str());
  };
  const auto theirs = [&] {
    struct stat status {};
    return lstat(folder.c_str(), &status) == 0 && status.st_uid == kNobody;
  };
  struct Case {
    const char* operation;
    std::function<bool()> try_once;
  };
  const Case cases[] = {
      {"Save",
       [&] {
         std::error_code ignored;
         fs::remove_all(folder, ignored);
         try {
           MakePrivateFolder(folder.string());
           ReplaceFileAtomically(file.string(), saved);
         } catch (const Exception&) {
         } catch (const std::system_error&) {
         }
         return theirs() && ReadBytes(file) == saved;
       }},
      {"Load",
       [&] {
         std::error_code ignored;
         fs::remove_all(folder, ignored);
         try {
           RequirePrivateFolder(folder.string());
           return ReadFileBytes(file.string()) == planted;
         } catch (const Exception&) {
         } catch (const std::system_error&) {
         }
         return false;
       }},
  };
  const SlowedFileCalls slowed;
  for (const Case& c : cases) {
    const std::optional<RaceTally> tally =
        RaceAgainstUnprivilegedUser(plant, c.try_once, std::chrono::milliseconds(2500));
    if (!tally) GTEST_SKIP() << "cannot run as a user without root's rights here";
    std::cout << c.operation << ": " << tally->breaches << " breaches in " << tally->tries
              << " tries\n";
    EXPECT_GT(tally->tries, 100) << c.operation;
    EXPECT_EQ(tally->breaches, 0) << c.operation;
  }
}

}  // namespace
}  // namespace formlib
