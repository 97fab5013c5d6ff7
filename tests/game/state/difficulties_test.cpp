// The difficulty table: one colour per difficulty with an ink that reads on it,
// every row's music, background loop and loading picture are shipped, and a lookup
// outside the table is held to it.

#include "game/state/difficulties.h"

#include <array>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/assets/asset_catalog.h"

#include "tests/support/contrast.h"

namespace {

TEST(DifficultiesTest, EachHasItsOneColourAndACaptionInkThatReadsOnIt) {
  const std::array<std::array<int, 3>, 5> kPalette = {
      {{149, 188, 69}, {254, 193, 13}, {237, 28, 36}, {162, 35, 142}, {51, 133, 199}}};
  for (std::size_t d = 0; d < game::kDifficulties.size(); ++d) {
    const game::Difficulty& row = game::kDifficulties[d];
    SCOPED_TRACE(row.name);
    const auto& [r, g, b] = kPalette[d];
    EXPECT_EQ(row.color, game::PaletteColor(r, g, b));
    EXPECT_TRUE(row.captionInk == game::kBlackInk || row.captionInk == game::kWhiteInk);
    // Captions, level numbers and pips are drawn in it, on the colour.
    EXPECT_GE(testing_support::ContrastRatio(row.captionInk, row.color),
              testing_support::kTextContrast);
  }
}

TEST(DifficultiesTest, EveryRowsSoundsAndLoadingPictureAreInTheShippedCatalog) {
  engine::AssetCatalog catalog;
  ASSERT_TRUE(
      catalog.ReadFile(std::filesystem::path(BRACKENFOLD_SOURCE_DIR) / "assets" / "catalog.json"));
  for (const game::Difficulty& row : game::kDifficulties) {
    for (const char* sound : {row.music, row.backgroundLoop}) {
      const engine::CatalogEntry* entry = catalog.Find(sound);
      ASSERT_NE(entry, nullptr) << row.name << ": " << sound;
      EXPECT_EQ(entry->kind, engine::AssetKind::Sound) << row.name << ": " << sound;
    }
    const engine::CatalogEntry* picture = catalog.Find(row.loadingPicture);
    ASSERT_NE(picture, nullptr) << row.name;
    EXPECT_EQ(picture->kind, engine::AssetKind::Picture) << row.name;
  }
}

TEST(DifficultiesTest, ALookupOutsideTheTableIsHeldToIt) {
  EXPECT_STREQ(game::DifficultyName(-1), "Unknown");
  EXPECT_STREQ(game::DifficultyName(game::kDifficultyCount), "Unknown");
  EXPECT_STREQ(game::ClampedDifficulty(-3).name, "Starter");
  EXPECT_STREQ(game::ClampedDifficulty(99).name, "Wizard");
}

}  // namespace
