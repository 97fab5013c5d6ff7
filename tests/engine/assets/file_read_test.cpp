/*
 * Checks ReadWholeFile against real entries on disk: a file that just fits the cap comes back
 * whole, while an absent path, a folder, a pipe, a device and an oversized file fail with a status
 * and a readable reason. The fixture puts the process id and test name into its folder's path, so
 * concurrent test processes don't share files.
 */
#include "engine/assets/file_read.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

#include <gtest/gtest.h>

namespace {

using engine::FileReadStatus;
namespace fs = std::filesystem;

class FileReadTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        fs::temp_directory_path() / ("file-read-test-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a killed run with the same process id may have left; mkfifo would fail on an
    // existing pipe.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path Write(const std::string& name, const std::string& bytes) {
    const fs::path file = folder_ / name;
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the path is returned.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

  fs::path folder_;
};

TEST_F(FileReadTest, ReadsAPlainFileWholeUpToItsCap) {
  // The explicit length keeps the embedded zero byte; these are 6 bytes, exactly the cap.
  const std::string bytes("a\0b\r\n\xff", 6);
  const auto read = engine::ReadWholeFile(Write("plain", bytes), 6);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(FileReadStatus::Read, read.status);
  EXPECT_EQ(bytes, read.bytes);
}

// Each of these once either hung the start or was read as an empty file.
TEST_F(FileReadTest, TellsWhyAFileCannotBeReadWithoutBlockingOnAPipe) {
#ifndef __EMSCRIPTEN__
  // Under node a FIFO cannot be made (emscripten's mkfifo makes a plain file
  // there), and the browser has none.
  const fs::path pipe = folder_ / "pipe";
  // Nothing opens the writing end, so an ordinary blocking open for reading would wait here
  // forever.
  ASSERT_EQ(0, ::mkfifo(pipe.c_str(), 0600));
#endif
  const struct {
    fs::path path;
    FileReadStatus status;
    const char* reason;
  } cases[] = {
      {folder_ / "absent", FileReadStatus::Missing, "there is no file"},
      {folder_, FileReadStatus::NotRegular, "is not a plain file: it is a folder"},
#ifndef __EMSCRIPTEN__
      {pipe, FileReadStatus::NotRegular, "is not a plain file: it is a pipe"},
#endif
      {"/dev/null", FileReadStatus::NotRegular, "is not a plain file: it is a device"},
      {Write("big", std::string(7, 'x')), FileReadStatus::TooLarge, "is larger than 6 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    const auto read = engine::ReadWholeFile(c.path, 6);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(c.status, read.status);
    EXPECT_TRUE(read.bytes.empty());
    EXPECT_NE(std::string::npos, read.error.find(c.reason)) << read.error;
  }
}

}  // namespace
