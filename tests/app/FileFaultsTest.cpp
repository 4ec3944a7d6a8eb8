#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "FileCallLog.h"
#include "TestFiles.h"
#include "Unprivileged.h"
#include "app/ProgramFixture.h"
#include "core/Screen.h"

using namespace formlib;

namespace {

namespace fs = std::filesystem;

// The program's file operations when the file system fails them: a read-only file, and every
// file-system call of a Save, an export and a Load failing in turn.
class FileFaultsTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    OpenEditor();
    // A whole layout file, with Button1 at 7.
    Form1->Button1->SetLeft(7);
    input.Click(*Editor().btnSave);
    old_layout_ = ReadBytes(Editor().LayoutFileName);
    fs::remove(Editor().LayoutFileName);
    TakeMessages();
  }

  struct Operation {
    const char* name;
    std::string file;       // the file it reads or replaces
    std::string old_bytes;  // what that file holds before
    std::string message;    // what a failure of it shows
    std::function<void()> run;
  };

  std::vector<Operation> Operations() {
    const std::string layout = Editor().LayoutFileName;
    const std::string language = Editor().LanguageFileName;
    const std::string old_layout =
        "[Form1]\r\nButton1=FontStyle,0,FontSize,8,Left,7,Top,7,Width,7,Height,7\r\n";
    return {
        {"Save", layout, old_layout_, "Unable to write to " + layout,
         [this] { input.Click(*Editor().btnSave); }},
        {"export", language, "[Form1]\r\nButton1.Caption=old\r\n", "Unable to write to " + language,
         [this] {
           input.Press(*Editor().btnSave, mbRight, 10, 10);
           input.Release(*Editor().btnSave, mbRight, 10, 10);
         }},
        {"Load", layout, old_layout_, "Unable to read " + layout,
         [this] { input.Click(*Editor().btnLoad); }},
    };
  }

  // The operations that replace their file: Save and export.
  std::vector<Operation> Replacements() {
    std::vector<Operation> operations = Operations();
    std::erase_if(operations,
                  [](const Operation& operation) { return std::string(operation.name) == "Load"; });
    return operations;
  }

  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Directory())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string old_layout_;
};

// A layout or language file the user made read-only is not replaced; the user is told.
TEST_F(FileFaultsTest, AReadOnlyFileIsNotReplaced) {
  GiveToUnprivilegedUser(Directory());
  for (const Operation& operation : Replacements()) {
    WriteBytes(operation.file, operation.old_bytes);
    GiveToUnprivilegedUser(operation.file);
    ASSERT_EQ(chmod(operation.file.c_str(), 0444), 0);
    const std::optional<bool> told = AnswerAsUnprivilegedUser([&] {
      operation.run();
      return TakeMessages() == std::vector<std::string>{operation.message};
    });
    if (!told) GTEST_SKIP() << "cannot run as an unprivileged user";
    EXPECT_TRUE(*told) << operation.name;
    EXPECT_EQ(ReadBytes(operation.file), operation.old_bytes) << operation.name;
    fs::remove(operation.file);
  }
}

// A file without any write bit is not replaced, even when the user is root.
TEST_F(FileFaultsTest, AFileWithoutWriteBitsIsNotReplacedForAnyUser) {
  Form1->Button1->SetLeft(99);
  for (const Operation& operation : Replacements()) {
    WriteBytes(operation.file, operation.old_bytes);
    ASSERT_EQ(chmod(operation.file.c_str(), 0444), 0);
    operation.run();
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{operation.message}) << operation.name;
    EXPECT_EQ(ReadBytes(operation.file), operation.old_bytes) << operation.name;
    fs::remove(operation.file);
  }
}

// A layout or language file that is a link to a file not made yet is written where the link
// points; a link into a missing folder is reported.
TEST_F(FileFaultsTest, ALinkToAMissingFileIsWrittenThrough) {
  fs::create_directory(Directory() / "settings");
  for (const Operation& operation : Replacements()) {
    const fs::path target = Directory() / "settings" / fs::path(operation.file).filename();
    fs::create_symlink(target, operation.file);
    operation.run();
    EXPECT_TRUE(TakeMessages().empty()) << operation.name;
    EXPECT_TRUE(fs::is_symlink(operation.file)) << operation.name;
    EXPECT_NE(ReadBytes(target).find("[Form1]"), std::string::npos) << operation.name;
    fs::remove(operation.file);

    fs::create_symlink(Directory() / "missing" / "file.ini", operation.file);
    operation.run();
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{operation.message}) << operation.name;
    EXPECT_TRUE(fs::is_symlink(operation.file)) << operation.name;
    EXPECT_FALSE(fs::exists(Directory() / "missing")) << operation.name;
    fs::remove(operation.file);
  }
}

// With no /proc mounted to name a file written without a name, Save and export still replace
// their file and leave nothing beside it.
TEST_F(FileFaultsTest, SaveAndExportWorkWithoutProc) {
  Form1->Button1->SetLeft(99);
  for (const Operation& operation : Replacements()) {
    WriteBytes(operation.file, operation.old_bytes);
    const std::vector<std::string> listing = Listing();
    SetFileCallFault([](std::string_view call) { return call == "linkat" ? ENOENT : 0; });
    operation.run();
    SetFileCallFault({});
    EXPECT_TRUE(TakeMessages().empty()) << operation.name;
    EXPECT_NE(ReadBytes(operation.file), operation.old_bytes) << operation.name;
    EXPECT_NE(ReadBytes(operation.file).find("[Form1]"), std::string::npos) << operation.name;
    EXPECT_EQ(Listing(), listing) << operation.name;
    fs::remove(operation.file);
  }
}

// Each file-system call failing in turn: a failure up to the rename leaves the old file
// byte-identical, no temporary file, one message and the cursor as it was. After the rename
// (Save and export) the new file is in place, and only a failed sync of the directory is
// reported.
TEST_F(FileFaultsTest, EveryFailingFileSystemCallIsReportedOnceAndLosesNothing) {
  Form1->Button1->SetLeft(99);
  for (const Operation& operation : Operations()) {
    const bool load = std::string(operation.name) == "Load";
    WriteBytes(operation.file, operation.old_bytes);
    const std::vector<std::string> listing = Listing();
    std::vector<std::string> calls;
    {
      FileCallLog log;
      operation.run();
      calls = log.Calls();
    }
    ASSERT_TRUE(TakeMessages().empty()) << operation.name;
    const std::string new_bytes = ReadBytes(operation.file);
    const std::size_t rename =
        static_cast<std::size_t>(std::find(calls.begin(), calls.end(), "renameat") - calls.begin());
    ASSERT_EQ(rename == calls.size(), load) << operation.name;

    for (std::size_t failing = 0; failing < calls.size(); ++failing) {
      const std::string why = std::string(operation.name) + ", call " + std::to_string(failing) +
                              " (" + calls[failing] + ") failing";
      WriteBytes(operation.file, operation.old_bytes);
      Form1->Button1->SetLeft(99);
      {
        FileCallLog log(failing);
        operation.run();
      }
      const std::vector<std::string> messages = TakeMessages();
      const bool reported = failing <= rename || calls[failing] == "fsync";
      EXPECT_EQ(messages,
                reported ? std::vector<std::string>{operation.message} : std::vector<std::string>{})
          << why;
      EXPECT_EQ(ReadBytes(operation.file), failing <= rename ? operation.old_bytes : new_bytes)
          << why;
      EXPECT_EQ(Listing(), listing) << why;
      EXPECT_EQ(Screen->Cursor(), crDefault) << why;
      EXPECT_EQ(Backend().ScreenCursor(), crDefault) << why;
      if (load) {
        EXPECT_EQ(Form1->Button1->Left(), reported ? 99 : 7) << why;
      }
    }
    fs::remove(operation.file);
  }
}

}  // namespace
