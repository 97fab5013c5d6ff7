// PNG pictures on disk and the files texture keys name. Needs no window.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/backend/gl/png_file.h"
#include "engine/backend/gl/texture_cache.h"
#include "engine/platform/paths.h"

#include "tests/support/temp_assets.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::PngFile;
using engine::RgbaImage;

TEST(PictureFilesTest, RowsGivenBottomUpAreWrittenTopRowFirst) {
  // Two rows: red at the bottom, blue at the top, as GL reads a frame back.
  const RgbaImage frame{1, 2, {255, 0, 0, 255, 0, 0, 255, 255}};
  const testing_support::TempFolder folder("picture-files");
  const fs::path file = folder / "rows.png";
  std::string error;
  ASSERT_TRUE(PngFile::Write(file, frame, /*bottomUp=*/true, error)) << error;
  const auto topDown = PngFile::Read(file, /*bottomUp=*/false, error);
  ASSERT_TRUE(topDown) << error;
  EXPECT_EQ(topDown->width, 1);
  EXPECT_EQ(topDown->height, 2);
  EXPECT_EQ(topDown->pixels[2], 255) << "the top row is blue";
  EXPECT_EQ(topDown->pixels[4], 255) << "the bottom row is red";
  const auto bottomUp = PngFile::Read(file, /*bottomUp=*/true, error);
  ASSERT_TRUE(bottomUp) << error;
  EXPECT_EQ(bottomUp->pixels, frame.pixels);
}

TEST(PictureFilesTest, BrokenOrMissingPicturesAndBadImagesAreRefusedWithAReason) {
  const testing_support::TempFolder folder("picture-files");
  const fs::path garbage = folder / "garbage.png";
  std::ofstream(garbage) << "not a picture";
  std::string error;
  EXPECT_FALSE(PngFile::Read(garbage, false, error));
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_FALSE(PngFile::Read(folder / "nowhere.png", false, error));
  EXPECT_FALSE(error.empty());
  error.clear();
  // A picture wider than any texture should be is not decoded.
  const int wide = PngFile::kMaxSide + 1;
  const fs::path huge = folder / "huge.png";
  ASSERT_TRUE(PngFile::Write(huge, RgbaImage{wide, 1, std::vector<std::uint8_t>(wide * 4, 9)},
                             false, error));
  EXPECT_FALSE(PngFile::Read(huge, false, error));
  EXPECT_NE(error.find("8193x1"), std::string::npos) << error;
  error.clear();
  EXPECT_FALSE(PngFile::Write(garbage, RgbaImage{2, 2, {1, 2, 3}}, false, error))
      << "too few pixels";
  EXPECT_FALSE(error.empty());
}

TEST(PictureFilesTest, TextureKeysNameFilesInsideTheAssetsFolderOnly) {
  testing_support::TempAssets assets;
  const fs::path root = engine::Paths::AssetsPath();
  EXPECT_EQ(engine::TextureCache::FileOf("Pictures/skunk"), root / "Pictures/skunk.png");
  EXPECT_EQ(engine::TextureCache::FileOf("Pictures/skunk.png"), root / "Pictures/skunk.png");
  for (const char* key : {"", "/etc/passwd", "../outside", "Pictures/../../outside"}) {
    EXPECT_FALSE(engine::TextureCache::FileOf(key)) << key;
  }
}

}  // namespace
