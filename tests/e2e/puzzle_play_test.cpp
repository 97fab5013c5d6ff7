// Plays the default level through the real executable with touch drags and taps,
// and sees the win announced.

#include <filesystem>

#include <gtest/gtest.h>

#include "game/puzzle/brackenfold_level_handler.h"
#include "game/puzzle/piece_type_handler.h"
#include "tests/support/puzzle_driver.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::PuzzleDriver;

// The shipped assets without any level texts, so that every level is the default one.
fs::path AssetsWithoutLevels(const testing_support::TempFolder& scratch) {
  const fs::path shipped = fs::path(BRACKENFOLD_SOURCE_DIR) / "assets";
  const fs::path folder = scratch / "assets-without-levels";
  // A real, empty folder takes the place of the shipped one, which is left out of the links below.
  fs::create_directories(folder / "StreamingAssets");
  for (const auto& entry : fs::directory_iterator(shipped)) {
    if (entry.path().filename() != "StreamingAssets")
      fs::create_symlink(entry.path(), folder / entry.path().filename());
  }
  return folder;
}

TEST(PuzzlePlayTest, TheDefaultLevelIsWonByTouchOnceAndOnlyOnce) {
  // Declared before the driver, so the linked assets outlive it.
  const testing_support::TempFolder scratch("puzzle-play");
  const fs::path assets = AssetsWithoutLevels(scratch);
  game::BrackenfoldLevelHandler store;
  const auto table = game::PieceTypeHandler::FromFile(game::PieceTypeHandler::DefaultPath());
  ASSERT_TRUE(table);
  // Solved from the handler's built-in level, the one the executable falls back on when it finds
  // no level texts.
  const auto solution = testing_support::FindSolution(*store.defaultLevelData, *table);
  ASSERT_TRUE(solution) << "the default level has no solution with the shipped piece types";

  PuzzleDriver driver(0, testing_support::Pointer::Touch, {"--assets-dir", assets.string()});
  const auto start = driver.Run();
  ASSERT_TRUE(start["ready"].get<bool>());
  ASSERT_EQ(start["board"]["x"], 3);
  ASSERT_EQ(start["pieces"].size(), 4u);
  // Zero before the first move, so the count of one at the end belongs to the win.
  EXPECT_EQ(start["events"]["removeGameButtonsEvent"], 0);

  std::string why;
  ASSERT_TRUE(driver.Play(*solution, why)) << why << "\nscript:\n" << driver.Script();
  const auto end = driver.Finish();
  // Exactly one: a win announced again on a later frame would make it two.
  EXPECT_EQ(end["events"]["removeGameButtonsEvent"], 1);
  EXPECT_EQ(end["events"]["gameWinEvent"], 1);
  for (const auto& tile : end["tiles"]) {
    // One cell to a tile means the pieces fill the board without a gap (0) or an overlap (2).
    EXPECT_EQ(tile["cells"], 1) << "tile " << tile["id"];
    if (tile["animal"] != "none") {
      // A skunk must end up covered and any other animal in the open, so a covered tile with
      // another animal fails here.
      EXPECT_EQ(tile["covered"].get<bool>(), tile["animal"] == "skunk") << "tile " << tile["id"];
    }
  }
}

}  // namespace
