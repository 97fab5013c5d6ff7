/*
 * Swaps the assets path held by engine::Paths for a temporary folder in the constructor and puts
 * the old one back in the destructor, so nested instances must end in reverse order.
 */
#include "tests/support/temp_assets.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/assets/text_resources.h"
#include "engine/platform/paths.h"

namespace testing_support {

TempAssets::TempAssets() : previous_(engine::Paths::AssetsPath()) {
  engine::Paths::SetAssetsPath(root_.Path());
}

// The body runs before root_ is destroyed, so the path is restored while the folder still exists.
TempAssets::~TempAssets() { engine::Paths::SetAssetsPath(previous_); }

void TempAssets::WriteResource(std::string_view path, std::string_view text) const {
  const auto file = engine::TextResources::FileOf(path);
  // ASSERT leaves only this function; the calling test runs on.
  ASSERT_TRUE(file.has_value()) << path;
  std::filesystem::create_directories(file->parent_path());
  std::ofstream out(*file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  ASSERT_TRUE(out.good()) << "cannot write " << file->string();
}

void TempAssets::RemoveResource(std::string_view path) const {
  const auto file = engine::TextResources::FileOf(path);
  ASSERT_TRUE(file.has_value()) << path;
  std::filesystem::remove(*file);
}

}  // namespace testing_support
