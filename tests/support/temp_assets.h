#pragma once
// A throw-away assets folder that the resource store reads while it lives, so a
// test can ship its own text resources. The previous assets folder comes back after.

#include <filesystem>
#include <string_view>

#include "tests/support/temp_folder.h"

namespace testing_support {

class TempAssets {
 public:
  TempAssets();
  ~TempAssets();
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  // Writes the bytes as they are to the file behind a resource path ("Translations/keys").
  void WriteResource(std::string_view path, std::string_view text) const;
  void RemoveResource(std::string_view path) const;
  [[nodiscard]] const std::filesystem::path& Root() const { return root_.Path(); }

 private:
  TempFolder root_{"brackenfold-assets"};
  std::filesystem::path previous_;
};

}  // namespace testing_support
