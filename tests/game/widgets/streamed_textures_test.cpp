// Interface images whose pictures are streamed in on start and let go on destruction.

#include "game/widgets/streamed_textures.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_system.h"
#include "engine/assets/png_file.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"

#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_fixture.h"

namespace {

using engine::AssetRef;
using game::StreamedTextures;
using testing_support::LogCapture;

class StreamedTexturesTest : public testing_support::WorldFixture {
 protected:
  StreamedTexturesTest() {
    std::string error;
    // Six pixels of four bytes each. The sides differ, so a swapped width and height would fail
    // the size check.
    const engine::RgbaImage picture{3, 2, std::vector<std::uint8_t>(3 * 2 * 4, 200)};
    EXPECT_TRUE(engine::PngFile::Write(folder_ / "panel.png", picture, false, error)) << error;
    // This file exists but cannot be decoded, a different failure from a key the catalog lacks.
    std::ofstream(folder_ / "broken.png") << "not a picture";
    // The temporary stream closes at the end of the statement, so the catalog is fully on disk
    // when it is read below.
    std::ofstream(folder_ / "catalog.json") << R"({"version": 1, "assets": {
      "Pictures/Panel": { "kind": "picture", "path": "panel.png" },
      "Pictures/Broken": { "kind": "picture", "path": "broken.png" }
    }})";
    world().Assets().Catalog().ReadFile(folder_ / "catalog.json");
    world().Assets().SetWaitForReads(true);
    OpenEmptyScene();
  }

  // An image already showing a picture of its own, with a streamed picture on it.
  StreamedTextures& MakeStreamedImage(const std::string& name, const std::string& key) {
    // The placeholder is set before the streamed component is added, so a test can tell a kept
    // picture from a replaced one.
    engine::GameObject& object = world().CreateObject(name);
    engine::Sprite kept;
    kept.textureKey = "Pictures/Placeholder";
    object.AddComponent<engine::Image>().SetSprite(kept);
    return object.AddComponent<StreamedTextures>(AssetRef(key));
  }

  // Built before the constructor's body runs, which writes its files here.
  testing_support::TempFolder folder_{"streamed-textures"};
};

TEST_F(StreamedTexturesTest, ALoadedPictureIsShownAndDestroyingTheScreenLetsItGo) {
  StreamedTextures& streamed = MakeStreamedImage("LoadingPicture", "Pictures/Panel");
  // Taken while the component is alive, as the object is what gets destroyed later.
  engine::GameObject& object = streamed.Owner();
  Step();  // starts, and asks for the picture
  EXPECT_FALSE(streamed.IsReady());
  // The handle counts from the request on, before the picture has arrived.
  EXPECT_EQ(world().Assets().LiveHandleCount(), 1u);
  Step();  // the picture arrives
  ASSERT_TRUE(streamed.IsReady());
  const engine::Sprite& shown = object.GetComponent<engine::Image>()->GetSprite();
  EXPECT_EQ(shown.textureKey, "Pictures/Panel");
  EXPECT_EQ(shown.pixelSize, (engine::Vector2{3.0f, 2.0f}));
  EXPECT_NE(world().Assets().Pictures().Find("Pictures/Panel"), nullptr);

  world().Destroy(object);
  Step();
  EXPECT_EQ(world().Assets().LiveHandleCount(), 0u);
  // Releasing the only handle also drops the picture from the store, so both are checked.
  EXPECT_EQ(world().Assets().Pictures().Find("Pictures/Panel"), nullptr);
}

TEST_F(StreamedTexturesTest, AFailedPictureLogsOneErrorNamingTheObjectAndKeepsTheOldPicture) {
  for (const char* key : {"Pictures/Broken", "Pictures/Nowhere"}) {
    SCOPED_TRACE(key);
    // A fresh capture for each key, so the count of one error holds for each failure separately.
    LogCapture log;
    StreamedTextures& streamed = MakeStreamedImage("TitleBackdrop", key);
    // A loaded picture is ready after two steps. The third would expose an error logged again
    // every frame.
    Step(3);
    EXPECT_FALSE(streamed.IsReady());
    EXPECT_EQ(streamed.Owner().GetComponent<engine::Image>()->GetSprite().textureKey,
              "Pictures/Placeholder");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("Sprite load failed => TitleBackdrop"));
    world().Destroy(streamed.Owner());
    Step();
    // A failed load holds its handle no longer than its object lives.
    EXPECT_EQ(world().Assets().LiveHandleCount(), 0u);
  }
}

TEST_F(StreamedTexturesTest, DestroyedBeforeThePictureArrivesItReleasesAndSetsNothing) {
  // Ten frames leave room to destroy the object while its picture is still on the way.
  world().Assets().Catalog().SetDelay("Pictures/Panel", {.frames = 10});
  LogCapture log;
  StreamedTextures& streamed = MakeStreamedImage("Gone", "Pictures/Panel");
  Step(2);
  // Proves the request had been made; otherwise the checks below would pass with nothing to
  // release.
  ASSERT_TRUE(streamed.SpriteOperation().IsValid());
  world().Destroy(streamed.Owner());
  // Runs past the tenth frame, so a late arrival that touched the destroyed object or kept the
  // picture would show.
  Step(15);
  EXPECT_EQ(world().Assets().LiveHandleCount(), 0u);
  EXPECT_EQ(world().Assets().Pictures().Find("Pictures/Panel"), nullptr);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
