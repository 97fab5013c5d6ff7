// PNG pictures on disk and the files texture keys name. Needs no window.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/png_file.h"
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

TEST(PictureFilesTest, APipeInAPicturesPlaceIsRefusedRatherThanWaitedOn) {
  // A texture key naming a FIFO used to block the first frame that drew it.
  const testing_support::TempFolder folder("picture-files");
  const fs::path pipe = folder / "pipe.png";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::string error;
  EXPECT_FALSE(PngFile::Read(pipe, false, error));
  EXPECT_NE(error.find("not a plain file"), std::string::npos) << error;
}

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// While it lives, no file of the process can grow past a few bytes: a write that
// fails after its file was opened, as on a full disk, without filling one.
class FileSizeLimit {
 public:
  FileSizeLimit() {
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    previousSignal_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous_;
    small.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    ::signal(SIGXFSZ, previousSignal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  sighandler_t previousSignal_ = SIG_DFL;
};

// A failed write once removed whatever the path named (as root, even /dev/full)
// and said only "Write Error".
TEST(PictureFilesTest, AFailedWriteLeavesTheTargetAsItWasAndSaysWhy) {
  const testing_support::TempFolder folder;
  const RgbaImage picture{64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 7)};
  const fs::path kept = folder / "kept.png";
  std::ofstream(kept) << "the old picture";
  std::string error;
  bool written = true;
  {
    const FileSizeLimit limit;
    written = PngFile::Write(kept, picture, false, error);
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(error, "File too large");
  EXPECT_EQ(Contents(kept), "the old picture");

  const fs::path emptyFolder = folder / "a folder";
  fs::create_directory(emptyFolder);
  const struct {
    fs::path target;
    const char* reason;
  } cases[] = {
      {folder / "missing" / "shot.png", "No such file or directory"},
      {emptyFolder, "it is not a plain file: it is a folder"},
      {"/dev/null", "it is not a plain file: it is a device"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(PngFile::Write(c.target, picture, false, error)) << c.target;
    EXPECT_EQ(error, c.reason) << c.target;
  }
  EXPECT_TRUE(fs::is_directory(emptyFolder));
  EXPECT_TRUE(fs::exists("/dev/null"));
  // Nothing but what the test made: no half-written file was left beside them.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.Path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a folder", "kept.png"}));

  // A write that works replaces the old file whole.
  ASSERT_TRUE(PngFile::Write(kept, picture, false, error)) << error;
  const auto read = PngFile::Read(kept, false, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->pixels, picture.pixels);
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
