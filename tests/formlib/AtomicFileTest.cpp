#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <system_error>

#include "FileCallLog.h"
#include "TestFiles.h"
#include "Unprivileged.h"
#include "rtl/AtomicFile.h"
#include "rtl/FileCalls.h"
#include "rtl/FileDescriptor.h"
#include "rtl/FilePaths.h"
#include "rtl/ReplacementFile.h"

namespace formlib {
namespace {

namespace fs = std::filesystem;

const std::string kOldBytes = "[S]\r\nk=old\r\n";
const std::string kNewBytes = "[S]\r\nk=new\r\n";

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteBytes(Old(), kOldBytes); }

  fs::path Old() const { return directory_.Path() / "old.ini"; }

  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory_.Path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // Whether replacing the old file threw; the error's code in `error`.
  bool ReplaceFails(std::error_code* error = nullptr) const {
    try {
      ReplaceFileAtomically(Old().string(), kNewBytes);
      return false;
    } catch (const std::system_error& failure) {
      if (error) *error = failure.code();
      return true;
    }
  }

  TemporaryDirectory directory_{"atomicfile"};
};

TEST_F(AtomicFileTest, AFileTheUserMayNotWriteIsNotReplaced) {
  GiveToUnprivilegedUser(directory_.Path());
  GiveToUnprivilegedUser(Old());
  ASSERT_EQ(chmod(Old().c_str(), 0444), 0);
  const std::optional<bool> refused = AnswerAsUnprivilegedUser([&] {
    std::error_code error;
    return ReplaceFails(&error) && error == std::errc::permission_denied;
  });
  if (!refused) GTEST_SKIP() << "cannot run as an unprivileged user";
  EXPECT_TRUE(*refused);
  EXPECT_EQ(ReadBytes(Old()), kOldBytes);
  EXPECT_EQ(Entries(), std::vector<std::string>{"old.ini"});
}

// A file whose owner took away every write bit stays as it is, also for root, who may write
// any file.
TEST_F(AtomicFileTest, AFileWithoutWriteBitsIsNotReplacedEvenByRoot) {
  ASSERT_EQ(chmod(Old().c_str(), 0444), 0);
  std::error_code error;
  EXPECT_TRUE(ReplaceFails(&error));
  EXPECT_EQ(error, std::errc::permission_denied);
  EXPECT_EQ(ReadBytes(Old()), kOldBytes);
  EXPECT_EQ(Entries(), std::vector<std::string>{"old.ini"});
}

// A pipe, also behind a link, stays what it is: only a regular file is replaced (run by root,
// a rename could replace even /dev/null).
TEST_F(AtomicFileTest, WhatIsNotARegularFileIsNotReplaced) {
  const fs::path dir = directory_.Path();
  ASSERT_EQ(mkfifo((dir / "pipe.ini").c_str(), 0666), 0);
  fs::create_symlink("pipe.ini", dir / "link.ini");
  for (const char* name : {"pipe.ini", "link.ini"}) {
    std::error_code error;
    try {
      ReplaceFileAtomically((dir / name).string(), kNewBytes);
    } catch (const std::system_error& failure) {
      error = failure.code();
    }
    EXPECT_EQ(error, std::errc::invalid_argument) << name;
  }
  EXPECT_TRUE(fs::is_fifo(dir / "pipe.ini"));
  EXPECT_TRUE(fs::is_symlink(dir / "link.ini"));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"link.ini", "old.ini", "pipe.ini"}));
}

// A symbolic link whose file does not exist yet is written through: the file is made where the
// link points, and the link stays. A link into a folder that does not exist cannot be written.
TEST_F(AtomicFileTest, ADanglingLinkIsWrittenThroughAndStaysALink) {
  const fs::path dir = directory_.Path();
  fs::create_directory(dir / "real");
  const struct {
    const char* link;
    fs::path points_to;
    fs::path file;  // where the contents land; empty when the write must fail
  } cases[] = {
      {"relative.ini", "real/relative-target.ini", dir / "real/relative-target.ini"},
      {"absolute.ini", dir / "real/absolute-target.ini", dir / "real/absolute-target.ini"},
      {"chain.ini", "relative.ini", dir / "real/relative-target.ini"},
      {"no-folder.ini", "missing/target.ini", {}},
  };
  for (const auto& c : cases) {
    fs::create_symlink(c.points_to, dir / c.link);
    if (fs::exists(c.file)) fs::remove(c.file);
    bool failed = false;
    try {
      ReplaceFileAtomically((dir / c.link).string(), kNewBytes);
    } catch (const std::system_error& failure) {
      failed = true;
      EXPECT_EQ(failure.code(), std::errc::no_such_file_or_directory) << c.link;
    }
    EXPECT_EQ(failed, c.file.empty()) << c.link;
    EXPECT_TRUE(fs::is_symlink(dir / c.link)) << c.link;
    EXPECT_EQ(fs::read_symlink(dir / c.link), c.points_to) << c.link;
    if (!c.file.empty()) {
      EXPECT_EQ(ReadBytes(c.file), kNewBytes) << c.link;
    }
  }
  EXPECT_FALSE(fs::exists(dir / "missing"));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"absolute.ini", "chain.ini", "no-folder.ini",
                                                 "old.ini", "real", "relative.ini"}));
}

// Fails every link through /proc/self/fd as a system without /proc mounted does.
class WithoutProc {
 public:
  explicit WithoutProc(std::function<void(std::string_view)> before_each = {}) {
    SetFileCallFault([before_each = std::move(before_each)](std::string_view call) {
      if (before_each) before_each(call);
      return call == "linkat" ? ENOENT : 0;
    });
  }
  ~WithoutProc() { SetFileCallFault({}); }
  WithoutProc(const WithoutProc&) = delete;
  WithoutProc& operator=(const WithoutProc&) = delete;
};

// Whether name is one the cleanup of leftovers takes for a temporary file.
bool IsTemporaryName(const std::string& name) {
  return name.size() == 17 && name.starts_with(".replacing-") &&
         std::all_of(name.begin() + 11, name.end(), [](char c) { return std::isalnum(c); });
}

TEST_F(AtomicFileTest, WithoutProcTheNewContentsAreWrittenUnderATemporaryName) {
  ASSERT_EQ(chmod(Old().c_str(), 0640), 0);
  std::vector<std::string> at_rename;
  {
    WithoutProc without_proc([&](std::string_view call) {
      if (call == "renameat") at_rename = Entries();
    });
    ReplaceFileAtomically(Old().string(), kNewBytes);
  }
  ASSERT_EQ(at_rename.size(), 2u);
  EXPECT_TRUE(IsTemporaryName(at_rename[0])) << at_rename[0];
  EXPECT_EQ(ReadBytes(Old()), kNewBytes);
  EXPECT_EQ(Entries(), std::vector<std::string>{"old.ini"});
  struct stat status {};
  ASSERT_EQ(stat(Old().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// A process killed just before its rename leaves its temporary file, which the next replace
// removes.
TEST_F(AtomicFileTest, WithoutProcAKilledReplaceLeavesWhatTheNextOneRemoves) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    WithoutProc without_proc([](std::string_view call) {
      if (call == "renameat") _exit(0);
    });
    try {
      ReplaceFileAtomically(Old().string(), kNewBytes);
    } catch (...) {
    }
    _exit(1);  // the child never runs on into the other tests
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::vector<std::string> left = Entries();
  ASSERT_EQ(left.size(), 2u);
  EXPECT_TRUE(IsTemporaryName(left[0])) << left[0];
  EXPECT_EQ(ReadBytes(Old()), kOldBytes);

  ReplaceFileAtomically(Old().string(), kNewBytes);
  EXPECT_EQ(Entries(), std::vector<std::string>{"old.ini"});
  EXPECT_EQ(ReadBytes(Old()), kNewBytes);
}

// Run by root, a save keeps a user's file the user's.
TEST_F(AtomicFileTest, TheOwnerAndGroupOfTheOldFileAreKept) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  ASSERT_EQ(chown(Old().c_str(), kNobody, kNobody + 1), 0);
  ASSERT_EQ(chmod(Old().c_str(), 0640), 0);
  ReplaceFileAtomically(Old().string(), kNewBytes);
  struct stat status {};
  ASSERT_EQ(stat(Old().c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, kNobody);
  EXPECT_EQ(status.st_gid, kNobody + 1);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadBytes(Old()), kNewBytes);
}

// A process killed while it writes the new contents leaves nothing: they have no name until
// just before the rename.
TEST_F(AtomicFileTest, TheNewContentsHaveNoNameUntilJustBeforeTheRename) {
  std::vector<std::vector<std::string>> listings;
  {
    FileCallLog log(std::nullopt, [&](std::string_view) { listings.push_back(Entries()); });
    ReplaceFileAtomically(Old().string(), kNewBytes);
    const auto link = std::find(log.Calls().begin(), log.Calls().end(), "linkat");
    if (link == log.Calls().end()) GTEST_SKIP() << "the file system makes no unnamed files";
    for (std::size_t call = 0; call <= static_cast<std::size_t>(link - log.Calls().begin());
         ++call) {
      EXPECT_EQ(listings[call], std::vector<std::string>{"old.ini"}) << log.Calls()[call];
    }
  }
  EXPECT_EQ(ReadBytes(Old()), kNewBytes);
}

// A replace removes what earlier ones killed before their rename left, and nothing else.
TEST_F(AtomicFileTest, AReplaceRemovesTheLeftoversOfKilledReplacesOnly) {
  const fs::path dir = directory_.Path();
  WriteBytes(dir / ".replacing-a1B2c3", "leftover");
  WriteBytes(dir / ".replacing-zzzzzz", "leftover");
  WriteBytes(dir / ".replacing-abc", "not the pattern");
  WriteBytes(dir / ".replacing-abcdefg", "not the pattern");
  WriteBytes(dir / "replacing-abcdef", "not the pattern");
  WriteBytes(dir / ".replacing-inuse1", "a replace still running holds it locked");
  fs::create_directory(dir / ".replacing-folder");
  fs::create_symlink(dir / "old.ini", dir / ".replacing-link00");
  FileDescriptor in_use(open((dir / ".replacing-inuse1").c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_EQ(flock(in_use.Get(), LOCK_EX), 0);
  std::vector<std::string> kept = {".replacing-abc",    ".replacing-abcdefg", ".replacing-folder",
                                   ".replacing-inuse1", ".replacing-link00",  "old.ini",
                                   "replacing-abcdef"};
  if (geteuid() == 0) {
    WriteBytes(dir / ".replacing-other1", "another user's");
    ASSERT_EQ(chown((dir / ".replacing-other1").c_str(), kNobody, kNobody), 0);
    kept.insert(kept.begin() + 5, ".replacing-other1");
  }

  ReplaceFileAtomically(Old().string(), kNewBytes);
  EXPECT_EQ(Entries(), kept);
  EXPECT_EQ(ReadBytes(Old()), kNewBytes);
}

// Another process's clean-up of leftovers, run just before the rename, leaves the replacement
// alone: it stays locked until it has the file's name.
TEST_F(AtomicFileTest, TheReplacementStaysLockedThroughItsRename) {
  const auto clean_up_before_rename = [&](std::string_view call) {
    if (call != "renameat") return;
    const FileDescriptor directory(
        open(directory_.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    RemoveLeftoverReplacements(directory.Get());
  };
  for (const bool with_proc : {true, false}) {
    WriteBytes(Old(), kOldBytes);
    {
      std::optional<FileCallLog> log;
      std::optional<WithoutProc> without_proc;
      if (with_proc) {
        log.emplace(std::nullopt, clean_up_before_rename);
      } else {
        without_proc.emplace(clean_up_before_rename);
      }
      EXPECT_FALSE(ReplaceFails()) << "with /proc: " << with_proc;
    }
    EXPECT_EQ(ReadBytes(Old()), kNewBytes) << "with /proc: " << with_proc;
    EXPECT_EQ(Entries(), std::vector<std::string>{"old.ini"}) << "with /proc: " << with_proc;
  }
}

// Every file-system call of a replace failing in turn: a failure up to the rename leaves the
// old file and no temporary file; after it, the new file is in place, and only a failed sync
// of the directory is reported (leftovers are removed on a best-effort basis).
TEST_F(AtomicFileTest, EveryFailingCallLeavesTheOldOrTheNewFileAndNoTemporaryFile) {
  std::vector<std::string> calls;
  {
    FileCallLog log;
    ReplaceFileAtomically(Old().string(), kNewBytes);
    calls = log.Calls();
  }
  const std::size_t rename =
      static_cast<std::size_t>(std::find(calls.begin(), calls.end(), "renameat") - calls.begin());
  ASSERT_LT(rename, calls.size());
  ASSERT_GT(std::count(calls.begin() + static_cast<std::ptrdiff_t>(rename), calls.end(), "fsync"),
            0)
      << "the directory is synced after the rename";
  for (std::size_t failing = 0; failing < calls.size(); ++failing) {
    WriteBytes(Old(), kOldBytes);
    bool failed = false;
    {
      FileCallLog log(failing);
      failed = ReplaceFails();
    }
    const std::string why = std::to_string(failing) + ": " + calls[failing];
    EXPECT_EQ(Entries(), std::vector<std::string>{"old.ini"}) << why;
    if (failing <= rename) {
      EXPECT_TRUE(failed) << why;
      EXPECT_EQ(ReadBytes(Old()), kOldBytes) << why;
    } else {
      EXPECT_EQ(failed, calls[failing] == "fsync") << why;
      EXPECT_EQ(ReadBytes(Old()), kNewBytes) << why;
    }
  }
}

// Every file-system call of a read failing in turn is reported.
TEST_F(AtomicFileTest, EveryFailingCallOfAReadIsReported) {
  std::size_t calls = 0;
  {
    FileCallLog log;
    EXPECT_EQ(ReadFileBytes(Old().string()), kOldBytes);
    calls = log.Calls().size();
  }
  for (std::size_t failing = 0; failing < calls; ++failing) {
    FileCallLog log(failing);
    EXPECT_THROW(ReadFileBytes(Old().string()), std::system_error) << failing;
  }
}

// A Save in a folder where no new file can be made (read-only to the user) writes the file in
// place. Each file-system call failing in turn leaves the old bytes, byte for byte, and is
// reported; only a close after the new contents are synced loses nothing and says nothing.
TEST_F(AtomicFileTest, EveryFailingCallOfAWriteInPlaceLeavesTheOldBytes) {
  GiveToUnprivilegedUser(directory_.Path());
  GiveToUnprivilegedUser(Old());
  ASSERT_EQ(chmod(directory_.Path().c_str(), 0555), 0);
  const std::string new_bytes = kNewBytes + "[Added]\r\nkey=a longer file than the old one\r\n";
  const std::optional<std::string> faults = AnswerTextAsUnprivilegedUser([&] {
    std::vector<std::string> calls;
    {
      FileCallLog log;
      ReplaceFileAtomically(Old().string(), new_bytes);
      calls = log.Calls();
    }
    std::string faults;
    if (std::find(calls.begin(), calls.end(), "fallocate") == calls.end()) {
      faults += "no room reserved;";
    }
    for (std::size_t failing = 0; failing < calls.size(); ++failing) {
      std::ofstream(Old(), std::ios::binary | std::ios::trunc) << kOldBytes;
      bool failed = false;
      {
        FileCallLog log(failing);
        try {
          ReplaceFileAtomically(Old().string(), new_bytes);
        } catch (const std::system_error&) {
          failed = true;
        }
      }
      const std::string left = ReadBytes(Old());
      if (!failed && calls[failing] != "close") faults += calls[failing] + " not reported;";
      if (left != (failed ? kOldBytes : new_bytes))
        faults += calls[failing] + " left " + left + ";";
    }
    return faults;
  });
  if (!faults) GTEST_SKIP() << "cannot run as an unprivileged user";
  EXPECT_EQ(*faults, "");
}

// A file system of its own of `size` bytes mounted at a folder for the object's lifetime.
class SmallFileSystem {
 public:
  SmallFileSystem(const fs::path& folder, std::size_t size) : folder_(folder) {
    const std::string options = "size=" + std::to_string(size) + ",mode=0755";
    mounted_ = mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallFileSystem() {
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  bool Mounted() const { return mounted_; }

 private:
  fs::path folder_;
  bool mounted_ = false;
};

// On a full disk, a Save written in place (its folder read-only to the user) of contents that
// need more room fails before it writes anything: the old bytes stay, byte for byte. Contents
// that fit in the room the old ones hold are written.
TEST(AtomicFileInPlaceTest, OnAFullDiskTheOldBytesStayWhenTheNewNeedMoreRoom) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may mount a file system";
  const TemporaryDirectory top("atomicfile-full");
  fs::permissions(top.Path(), fs::perms::owner_all | fs::perms::others_exec);
  const fs::path disk = top.Path() / "disk";
  fs::create_directory(disk);
  const SmallFileSystem small(disk, 64 * 1024);
  if (!small.Mounted()) GTEST_SKIP() << "cannot mount a file system here";
  const fs::path file = disk / "layout.ini";
  std::string old_bytes;
  for (int line = 0; old_bytes.size() < 8000; ++line) {
    old_bytes += "Button" + std::to_string(line) + "=old\r\n";
  }
  WriteBytes(file, old_bytes);
  GiveToUnprivilegedUser(file);
  {
    std::ofstream filler(disk / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
  }
  const struct {
    const char* why;
    std::string bytes;
    std::string answer;  // the error, or "" when written
  } cases[] = {
      {"longer", std::string(40000, 'n'), std::strerror(ENOSPC)},
      {"shorter", std::string(2000, 's'), ""},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> answer = AnswerTextAsUnprivilegedUser([&]() -> std::string {
      try {
        ReplaceFileAtomically(file.string(), c.bytes);
        return "";
      } catch (const std::system_error& error) {
        return error.code().message();
      }
    });
    if (!answer) GTEST_SKIP() << "cannot run as an unprivileged user";
    EXPECT_EQ(*answer, c.answer) << c.why;
    EXPECT_EQ(ReadBytes(file), c.answer.empty() ? c.bytes : old_bytes) << c.why;
  }
}

}  // namespace
}  // namespace formlib
