#pragma once
// A fresh folder in the temp folder for one test's files, removed with everything
// in it when the test is done, so that a run of the suite leaves nothing behind.

#include <filesystem>
#include <string>

namespace testing_support {

class TempFolder {
 public:
  // The folder is named after `prefix` with a unique ending.
  explicit TempFolder(const std::string& prefix = "brackenfold-test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }
  [[nodiscard]] std::filesystem::path operator/(const std::filesystem::path& name) const {
    return path_ / name;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
