#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "TestFiles.h"
#include "Unprivileged.h"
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

}  // namespace
}  // namespace formlib
