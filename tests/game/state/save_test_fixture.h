#pragma once
// A fresh persistent data folder for every save test, so that no test touches the
// user's own save, with the device language set to English and the log captured.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/state/save_slots.h"
#include "tests/support/log_capture.h"

namespace testing_support {

class SaveFolderTest : public ::testing::Test {
 public:
  // A state with progress in every slot and every list entry set.
  [[nodiscard]] static game::SaveSlots FullState();

 protected:
  SaveFolderTest();
  ~SaveFolderTest() override;

  [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }
  [[nodiscard]] static std::filesystem::path SavePath();
  [[nodiscard]] static std::filesystem::path CorruptPath();
  [[nodiscard]] static std::filesystem::path TempPath();

  [[nodiscard]] static std::string ReadBytes(const std::filesystem::path& path);
  static void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
  // The names of the files in the data folder, sorted, but for the lock file that
  // every load leaves.
  [[nodiscard]] std::vector<std::string> FolderContents() const;
  // The record the save file holds, read without repairs; empty if it cannot be read.
  [[nodiscard]] static std::optional<game::SaveSlots> ReadSaveFile();

  // The locale the process reports, and so the device language of a new state.
  static void SetDeviceLocale(const char* locale);

  LogCapture log;

 private:
  std::filesystem::path folder_;
  std::optional<std::string> previousLocale_;
};

}  // namespace testing_support
