/*
 * Checks the path helpers: splitting off a directory as plain text, and testing, deleting and
 * reading files in a temporary directory. Links are followed when testing and reading, and a path
 * that is not a regular file is turned down in a way that depends on the call: false, no value, or
 * an exception.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "TestFiles.h"
#include "rtl/FilePaths.h"

namespace formlib {
namespace {

TEST(FilePathsTest, ExtractFilePathKeepsTheDirectoryWithItsSlash) {
  // The path is cut after its last slash and otherwise left as it is: "a//b.ini" keeps both
  // slashes, and a path without a slash gives an empty directory.
  const struct {
    std::string path;
    std::string directory;
  } cases[] = {
      {"/home/user/layout.ini", "/home/user/"},
      {"layout.ini", ""},
      {"", ""},
      {"/layout.ini", "/"},
      {"/", "/"},
      {"dir/", "dir/"},
      {"./a.ini", "./"},
      {"a//b.ini", "a//"},
      {"../up/x", "../up/"},
      {"/usr/bin/formtweak", "/usr/bin/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtractFilePath(c.path), c.directory) << "path: " << c.path;
  }
}

class FilePathsFileTest : public testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(directory_ / "file.txt") << "text";
    std::filesystem::create_directory(directory_ / "dir");
    std::filesystem::create_symlink(directory_ / "file.txt", directory_ / "link-to-file");
    // The target is never created, which makes the link dangle.
    std::filesystem::create_symlink(directory_ / "gone", directory_ / "dangling-link");
  }
  std::string PathOf(const std::string& name) const { return (directory_ / name).string(); }

  TemporaryDirectory temporary_{"filepaths"};
  // Initialised from temporary_, which must therefore stay declared above it.
  std::filesystem::path directory_ = temporary_.Path();
};

TEST_F(FilePathsFileTest, FileExistsOnlyForRegularFiles) {
  // "file.txt/x" leads through a regular file as if it were a directory; the answer is false, not
  // an exception.
  const struct {
    std::string name;
    bool exists;
  } cases[] = {
      {"file.txt", true},     {"link-to-file", true},   {"dir", false},
      {"missing.txt", false}, {"dangling-link", false}, {"file.txt/x", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileExists(PathOf(c.name)), c.exists) << c.name;
  }
  EXPECT_FALSE(FileExists(""));
}

TEST_F(FilePathsFileTest, DeleteFileRemovesARegularFileOnlyOnce) {
  EXPECT_TRUE(DeleteFile(PathOf("file.txt")));
  EXPECT_FALSE(std::filesystem::exists(PathOf("file.txt")));
  EXPECT_FALSE(DeleteFile(PathOf("file.txt")));
}

TEST_F(FilePathsFileTest, DeleteFileLeavesDirectoriesAndMissingPathsAlone) {
  // The directory is empty, so a plain std::filesystem::remove would delete it; DeleteFile has to
  // look at the type first.
  EXPECT_FALSE(DeleteFile(PathOf("dir")));
  EXPECT_TRUE(std::filesystem::is_directory(PathOf("dir")));
  EXPECT_FALSE(DeleteFile(PathOf("missing.txt")));
  EXPECT_FALSE(DeleteFile(""));
}

// Only a regular file is read: a pipe would wait for a writer, a device might never end.
TEST_F(FilePathsFileTest, ReadFileBytesReadsRegularFilesOnly) {
  ASSERT_EQ(mkfifo(PathOf("pipe").c_str(), 0666), 0);
  EXPECT_EQ(ReadFileBytes(PathOf("file.txt")), "text");
  EXPECT_EQ(ReadFileBytes(PathOf("link-to-file")), "text");
  // A missing file is an ordinary answer, no value, and a dangling link counts as missing. Things
  // that exist but cannot be read as files throw instead.
  EXPECT_EQ(ReadFileBytes(PathOf("missing.txt")), std::nullopt);
  EXPECT_EQ(ReadFileBytes(PathOf("dangling-link")), std::nullopt);
  const struct {
    std::string path;
    std::errc error;
  } refused[] = {
      {PathOf("dir"), std::errc::is_a_directory},
      {PathOf("pipe"), std::errc::invalid_argument},
  };
  for (const auto& c : refused) {
    // Begins as "no error", so a read that does not throw fails the comparison below.
    std::error_code error;
    try {
      ReadFileBytes(c.path);
    } catch (const std::system_error& failure) {
      error = failure.code();
    }
    EXPECT_EQ(error, c.error) << c.path;
  }
}

}  // namespace
}  // namespace formlib
