/*
 * Checks the mapping between layer names and numbers, and the masks built from them. Names live in
 * one table shared by the whole process and have no removal here, so a layer added by one test
 * stays for those that run later. Lookups of bad names or numbers give a neutral answer, and the
 * building of masks and the adding of layers also log.
 */
#include "engine/physics/layer_mask.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"

namespace {

using engine::LayerMask;

TEST(LayerMaskTest, BuiltInLayersHaveTheirNamesAndDefaultRaycastsSkipOnlyIgnoreRaycast) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("TransparentFX"), 1);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("ui"), -1) << "names match exactly";
  EXPECT_EQ(LayerMask::NameToLayer(""), -1) << "unnamed layers are not found by an empty name";
  EXPECT_EQ(LayerMask::LayerToName(2), "Ignore Raycast");
  EXPECT_EQ(LayerMask::LayerToName(40), "");

  const LayerMask mask = LayerMask::DefaultRaycastLayers();
  // Walks through all layers, so a default mask that dropped a second layer would fail here, with
  // the layer's number in the message.
  for (int layer = 0; layer < LayerMask::kLayerCount; ++layer) {
    EXPECT_EQ(mask.Contains(layer), layer != LayerMask::kIgnoreRaycast) << layer;
  }
  EXPECT_FALSE(LayerMask::Everything().Contains(-1));
  EXPECT_FALSE(LayerMask::Everything().Contains(32));
}

TEST(LayerMaskTest, LayersOutsideTheRangeAndUnknownNamesAreLoggedAndLeftOut) {
  testing_support::LogCapture log;
  EXPECT_EQ(LayerMask::Of(32), LayerMask::Nothing());
  EXPECT_EQ(LayerMask::Of(-1), LayerMask::Nothing());
  EXPECT_EQ(LayerMask::GetMask({"Water", "NoSuchLayer", "UI"}),
            LayerMask::Of(4) | LayerMask::Of(5));
  // The three warnings are Of(32), Of(-1) and the unknown name. GetMask() still keeps the known
  // names around it, Water (4) and UI (5).
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);
  EXPECT_TRUE(log.Contains("NoSuchLayer"));
}

// One test owns every added layer, since the names stay for the whole run and the
// last part uses up the table.
TEST(LayerMaskTest, GameLayersAreNumberedFromSixKeepTheirNumberAndRunOutLoudly) {
  const int tiles = LayerMask::AddLayer("TestTiles");
  const int pieces = LayerMask::AddLayer("TestPieces");
  // Only a lower bound and the order are checked, not exact numbers, because the table may already
  // hold other game layers.
  EXPECT_GE(tiles, LayerMask::kFirstGameLayer);
  EXPECT_GT(pieces, tiles);
  EXPECT_EQ(LayerMask::AddLayer("TestTiles"), tiles) << "registering again keeps the number";
  EXPECT_EQ(LayerMask::AddLayer("Water"), LayerMask::kWater);
  EXPECT_EQ(LayerMask::NameToLayer("TestPieces"), pieces);
  EXPECT_EQ(LayerMask::GetMask({"TestTiles", "TestPieces"}),
            LayerMask::Of(tiles) | LayerMask::Of(pieces));

  testing_support::LogCapture log;
  EXPECT_EQ(LayerMask::AddLayer(""), -1);
  // Starts at the last number handed out, so it holds the highest layer even if the very first
  // filler is refused.
  int last = pieces;
  // There are as many tries as layers in total, while some are already taken, so the table must
  // run full and the loop leaves through the break.
  for (int i = 0; i < LayerMask::kLayerCount; ++i) {
    const int layer = LayerMask::AddLayer("TestFill" + std::to_string(i));
    if (layer < 0) break;
    last = layer;
  }
  EXPECT_EQ(last, LayerMask::kLayerCount - 1);
  EXPECT_EQ(LayerMask::AddLayer("OneTooMany"), -1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u)
      << "empty name, the first refused filler, one too many";
  EXPECT_EQ(LayerMask::AddLayer("TestTiles"), tiles)
      << "known names still answer when the table is full";
}

}  // namespace
