#pragma once
// A folder of the test's own in the temp folder, removed with all it holds when the
// TempFolder goes. Its name is unique to the process and the call, so that cases
// run side by side in processes of their own never share one.

#include <filesystem>
#include <string_view>

namespace testing_support {

class TempFolder {
 public:
  // The folder is named "<prefix>-" and six random characters.
  explicit TempFolder(std::string_view prefix = "brackenfold-test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }
  [[nodiscard]] std::filesystem::path operator/(const std::filesystem::path& inside) const {
    return path_ / inside;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
