// Sprites: PNG files decoded on the asset worker and delivered through load handles.

#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_system.h"
#include "engine/assets/file_read.h"
#include "engine/assets/png_file.h"

#include "tests/engine/assets/asset_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/platform_limits.h"

namespace {

using engine::AssetList;
using engine::AssetRef;
using engine::LoadHandle;
using engine::LoadStatus;
using engine::SpriteAsset;
using testing_support::LogCapture;

// Each entry but Pictures/Two leads to a failure when loaded as a sprite: no file is written for
// Pictures/Gone, and Texts/A is of the wrong kind.
constexpr const char* kCatalog = R"({
  "version": 1,
  "assets": {
    "Pictures/Two": { "kind": "picture", "path": "pictures/two.png" },
    "Pictures/Broken": { "kind": "picture", "path": "pictures/broken.png" },
    "Pictures/Cut": { "kind": "picture", "path": "pictures/cut.png" },
    "Pictures/Gone": { "kind": "picture", "path": "pictures/gone.png" },
    "Pictures/Pipe": { "kind": "picture", "path": "pictures/pipe.png" },
    "Texts/A": { "kind": "text", "path": "texts/a.txt" }
  }
})";

class SpriteLoadTest : public testing_support::AssetFixture {
 protected:
  SpriteLoadTest() {
    std::string error;
    // Two pixels side by side: opaque red, and white at half cover.
    const engine::RgbaImage image{2, 1, {255, 0, 0, 255, 255, 255, 255, 128}};
    // WriteFile makes its folders, but this picture is written without it, so the folder has to be
    // made first.
    std::filesystem::create_directories(Folder() / "pictures");
    EXPECT_TRUE(engine::PngFile::Write(Folder() / "pictures/two.png", image, false, error))
        << error;
    good_ = ReadBack("pictures/two.png");
    WriteFile("pictures/broken.png", "not a picture at all");
    // A real header whose picture data stops short.
    WriteFile("pictures/cut.png", good_.substr(0, good_.size() / 2));
    // Opening a pipe that has no writer can block a reader for good. The loader therefore has to
    // turn it down for not being a plain file, or the worker would hang.
    EXPECT_EQ(::mkfifo((Folder() / "pictures/pipe.png").c_str(), 0600), 0);
    WriteFile("texts/a.txt", "alpha");
    WriteCatalog(kCatalog);
  }

  std::string ReadBack(const std::string& relativePath) {
    const auto read = engine::ReadWholeFile(Folder() / relativePath, 1 << 20);
    return read.bytes;
  }

  // The encoded bytes of the good picture, read back from disk. Half of them make the cut picture,
  // and file loads are compared with the whole.
  std::string good_;
};

TEST_F(SpriteLoadTest, AGoodPictureArrivesDecodedAndPremultipliedAndIsKnownWhileHeld) {
  LoadHandle<SpriteAsset> handle = assets().Load<SpriteAsset>(AssetRef("Pictures/Two"));
  EXPECT_EQ(assets().LiveHandleCount(), 1u);
  EXPECT_EQ(assets().Pictures().Find("Pictures/Two"), nullptr) << "not before it is delivered";
  Step();
  ASSERT_EQ(handle.Status(), LoadStatus::Succeeded) << handle.Error();
  // Refers into the handle's result, so it must not be used once the handle is released below.
  const SpriteAsset& sprite = *handle.Result();
  EXPECT_EQ(sprite.key, "Pictures/Two");
  EXPECT_EQ(sprite.width, 2);
  EXPECT_EQ(sprite.height, 1);
  // Colours are multiplied by their cover: the white pixel goes from 255 to 255 * 128 / 255 = 128
  // in each channel, while opaque red stays as it was.
  EXPECT_EQ(sprite.pixels, (std::vector<std::uint8_t>{255, 0, 0, 255, 128, 128, 128, 128}));
  // The same object as the handle's, not a copy.
  EXPECT_EQ(assets().Pictures().Find("Pictures/Two").get(), &sprite);

  // Releasing the only load lets the picture go, for the drawer as well.
  handle.Release();
  // The lookup does not keep a sprite alive by itself; the loads do.
  EXPECT_EQ(assets().Pictures().Find("Pictures/Two"), nullptr);
  EXPECT_EQ(assets().LiveHandleCount(), 0u);
}

// The title asks for one icon dozens of times in a frame: the loads share one
// read and one decoded sprite, and a sprite still held is given again unread.
TEST_F(SpriteLoadTest, LoadsOfAKeyShareOneReadAndAHeldSpriteIsNotReadAgain) {
  std::vector<LoadHandle<SpriteAsset>> icons;
  for (int i = 0; i < 4; ++i) icons.push_back(assets().Load<SpriteAsset>(AssetRef("Pictures/Two")));
  icons.front().Release();  // the load that started the read goes first
  Step();
  // Starts at the second handle, since the first was released. The read it started has to go on
  // for the three that remain.
  for (std::size_t i = 1; i < icons.size(); ++i) {
    ASSERT_EQ(icons[i].Status(), LoadStatus::Succeeded) << i << ": " << icons[i].Error();
    // Compares pointers, so equal pictures decoded separately would fail.
    EXPECT_EQ(icons[i].Result(), icons[1].Result()) << i << " shares the first one's sprite";
  }
  EXPECT_EQ(icons[1].Result()->key, "Pictures/Two");

  // With the file gone, a load while the sprite is held still has it.
  std::filesystem::remove(Folder() / "pictures/two.png");
  LoadHandle<SpriteAsset> again = assets().Load<SpriteAsset>(AssetRef("Pictures/Two"));
  Step();
  ASSERT_EQ(again.Status(), LoadStatus::Succeeded) << again.Error();
  EXPECT_EQ(again.Result(), icons[1].Result());

  // Once no load holds it, the next one reads the file (and finds it gone).
  for (LoadHandle<SpriteAsset>& icon : icons) icon.Release();
  // This load shares the sprite as well. Left unreleased, it would keep the sprite held and the
  // next load would succeed without touching the disk.
  again.Release();
  LogCapture log;
  LoadHandle<SpriteAsset> afresh = assets().Load<SpriteAsset>(AssetRef("Pictures/Two"));
  Step();
  EXPECT_EQ(afresh.Status(), LoadStatus::Failed);
  EXPECT_NE(afresh.Error().find("there is no file"), std::string_view::npos) << afresh.Error();
}

// Bytes of a picture are not a sprite: a file load of its key reads the file
// even while a sprite of it is held.
TEST_F(SpriteLoadTest, AFileLoadOfAHeldPictureStillReadsItsBytes) {
  // Both kinds of load for one key are under way at once, so sharing must not hand the decoded
  // sprite to the file load or the raw bytes to the sprite load.
  LoadHandle<SpriteAsset> sprite = assets().Load<SpriteAsset>(AssetRef("Pictures/Two"));
  LoadHandle<engine::FileAsset> bytes = assets().Load<engine::FileAsset>(AssetRef("Pictures/Two"));
  Step();
  ASSERT_EQ(bytes.Status(), LoadStatus::Succeeded) << bytes.Error();
  EXPECT_EQ(bytes.Result()->bytes, good_);
  // Asked for again now that the sprite is delivered and held, which is when a mix-up by key alone
  // would show.
  LoadHandle<engine::FileAsset> later = assets().Load<engine::FileAsset>(AssetRef("Pictures/Two"));
  Step();
  ASSERT_EQ(later.Status(), LoadStatus::Succeeded) << later.Error();
  EXPECT_EQ(later.Result()->bytes, good_);
  ASSERT_TRUE(sprite.Result());
  EXPECT_EQ(sprite.Result()->width, 2);
}

// One way for a sprite load to fail, with part of the reason expected in the handle's error.
struct SpriteFailure {
  const char* name;
  const char* key;
  const char* why;
};

class SpriteLoadFailureTest : public SpriteLoadTest,
                              public ::testing::WithParamInterface<SpriteFailure> {};

TEST_P(SpriteLoadFailureTest, FailsWithOneWarningNamingTheKeyAndLeavesNoPicture) {
  const SpriteFailure& c = GetParam();
  // Where pipes cannot be used this case is skipped, while the others still run.
  if (std::string_view(c.name) == "Pipe") SKIP_WITHOUT_PIPES();
  // The file itself is good, so the case that loads this key fails through the seam alone. The
  // other cases do not load it.
  assets().Catalog().SetFailure("Pictures/Two");
  LogCapture log;
  LoadHandle<SpriteAsset> handle = assets().Load<SpriteAsset>(AssetRef(c.key));
  Step();
  ASSERT_TRUE(handle.IsDone());
  EXPECT_EQ(handle.Status(), LoadStatus::Failed);
  EXPECT_EQ(handle.Result(), nullptr);
  EXPECT_NE(handle.Error().find(c.why), std::string_view::npos) << handle.Error();
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("Asset '" + std::string(c.key) + "' failed to load: "))
      << log.Lines()[0].text;
  // Checked before the release, so a failed load must not be listed even while its handle is live.
  EXPECT_EQ(assets().Pictures().Find(c.key), nullptr);
  handle.Release();
  EXPECT_EQ(assets().LiveHandleCount(), 0u);
}

// The two undecodable files fail at different points: one has no PNG header at all, the other has
// a real one but lacks part of its data.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteLoadFailureTest,
    ::testing::Values(SpriteFailure{"NotAPng", "Pictures/Broken", "cannot be decoded"},
                      SpriteFailure{"CutShort", "Pictures/Cut", "cannot be decoded"},
                      SpriteFailure{"Missing", "Pictures/Gone", "there is no file"},
                      SpriteFailure{"Pipe", "Pictures/Pipe", "not a plain file"},
                      SpriteFailure{"SetToFail", "Pictures/Two", "set to fail"},
                      SpriteFailure{"NotAPicture", "Texts/A", "is a text, not a picture"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SpriteLoadTest, ADelayedSpriteCompletesLateAndAListKeepsItsGoodEntries) {
  // Three frames are held back, so the sprite arrives on the fourth step.
  assets().Catalog().SetDelay("Pictures/Two", {.frames = 3});
  LoadHandle<SpriteAsset> late = assets().Load<SpriteAsset>(AssetRef("Pictures/Two"));
  Step(3);
  EXPECT_FALSE(late.IsDone());
  Step();
  EXPECT_EQ(late.Status(), LoadStatus::Succeeded);
  late.Release();

  // Takes the delay off again. Otherwise the list, which holds the same key, would not be done
  // after its single step.
  assets().Catalog().ClearTestSeams();
  LogCapture log;
  const engine::AssetRefList refs{AssetRef("Pictures/Broken"), AssetRef("Pictures/Two")};
  LoadHandle<AssetList<SpriteAsset>> list = assets().LoadList<SpriteAsset>(refs);
  Step();
  ASSERT_TRUE(list.IsDone());
  EXPECT_EQ(list.Status(), LoadStatus::Failed);
  // The broken picture keeps its place as null, so the good one stays at index 1, where its
  // reference stood.
  EXPECT_EQ(list.Result()->Get(0), nullptr);
  ASSERT_NE(list.Result()->Get(1), nullptr);
  EXPECT_EQ(list.Result()->Get(1)->width, 2);
  // A sprite loaded through a list is listed under its own key too, and it is the very object that
  // the list holds.
  EXPECT_EQ(assets().Pictures().Find("Pictures/Two").get(), list.Result()->Get(1));
  list.Release();
}

}  // namespace
