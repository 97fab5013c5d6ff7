// The difficulty table: every row's music, background loop and loading picture are
// shipped, and a lookup outside the table is held to it.

#include "game/state/difficulties.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/assets/asset_catalog.h"

namespace {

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
