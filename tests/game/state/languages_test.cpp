// The language table: each row is found by its number, a number without a row
// falls back on English, and every row has its translation table in the assets.

#include "game/state/languages.h"

#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(LanguagesTest, EveryRowIsFoundByItsNumberAndHasItsShippedTable) {
  const std::filesystem::path folder =
      std::filesystem::path(BRACKENFOLD_SOURCE_DIR) / "assets" / "resources" / "Translations";
  std::set<int> codes;
  for (std::size_t i = 0; i < game::kLanguages.size(); ++i) {
    const game::GameLanguage& row = game::kLanguages[i];
    const int code = static_cast<int>(row.code);
    EXPECT_TRUE(codes.insert(code).second) << row.ownName << " is in the table twice";
    EXPECT_EQ(game::FindLanguage(code), &row) << row.ownName;
    EXPECT_EQ(game::LanguageIndex(code), i) << row.ownName;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / (std::string(row.table) + ".txt")))
        << row.ownName << " has no translation table";
  }
}

TEST(LanguagesTest, ANumberWithoutARowFallsBackOnEnglish) {
  EXPECT_EQ(game::kFallbackLanguageCode, 10);
  for (int code : {-1, 21, 42, 999}) {
    EXPECT_EQ(game::FindLanguage(code), nullptr) << code;
    EXPECT_EQ(game::LanguageIndex(code), 0u) << code;
    EXPECT_STREQ(game::LanguageOrFallback(code).ownName, "English") << code;
  }
}

}  // namespace
