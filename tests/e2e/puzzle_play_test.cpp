// Plays the default level through the real executable with touch drags and taps,
// and sees the win announced; a second finger during a drag leaves it to the first,
// and an upright tablet plays a level from the slot rows above and below the board.

#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "game/puzzle/brackenfold_level_handler.h"
#include "game/puzzle/piece_type_handler.h"
#include "tests/support/puzzle_driver.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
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

const json& PieceOf(const json& dump, int pieceID) {
  for (const json& piece : dump["pieces"]) {
    if (piece["pieceID"] == pieceID) return piece;
  }
  ADD_FAILURE() << "no piece " << pieceID << " in the dump";
  return dump["pieces"][0];
}

// "touch-down" and the like at a point, optionally with a finger's number.
std::string TouchAt(const std::string& command, float x, float y, const std::string& finger = "") {
  std::ostringstream line;
  line << command << " " << (finger.empty() ? "" : finger + " ") << x << " " << y;
  return line.str();
}

// A child's other hand on the tablet: during a drag on level 6 a second finger
// touches elsewhere and lifts. The piece stays with the first finger, and only that
// finger's lift drops it and counts the move.
TEST(PuzzlePlayTest, ASecondFingersLiftLeavesTheFirstFingersDragGoing) {
  PuzzleDriver driver(5, testing_support::Pointer::Touch);
  const json start = driver.Run();
  ASSERT_TRUE(start["ready"].get<bool>());
  const float x = PieceOf(start, 0)["cells"][0]["screen"][0];
  const float y = PieceOf(start, 0)["cells"][0]["screen"][1];
  driver.Add(TouchAt("touch-down", x, y), 3);
  driver.Add(TouchAt("touch-move", x + 40, y - 20), 3);
  driver.Add(TouchAt("touch-move", x + 120, y - 40), 3);
  ASSERT_TRUE(PieceOf(driver.Run(), 0)["held"].get<bool>()) << "the first finger picks it up";

  // Below the board, where there is no piece and no button.
  driver.Add(TouchAt("touch-down", 640, 40, "1"), 3);
  driver.Add("touch-up 1", 3);
  const json after = driver.Run();
  EXPECT_TRUE(PieceOf(after, 0)["held"].get<bool>()) << "the second finger's lift drops nothing";
  EXPECT_EQ(after["ui"]["moves"], 0);

  // The first finger takes the piece's first cell over tile 1 and lifts there.
  const float hx = PieceOf(after, 0)["cells"][0]["screen"][0];
  const float hy = PieceOf(after, 0)["cells"][0]["screen"][1];
  float tx = 0;
  float ty = 0;
  for (const json& tile : after["tiles"]) {
    if (tile["id"] != 1) continue;
    tx = tile["screen"][0];
    ty = tile["screen"][1];
  }
  driver.Add(TouchAt("touch-move", x + 120 + (tx - hx), y - 40 + (ty - hy)), 3);
  driver.Add("touch-up", 3);
  const json end = driver.Run();
  EXPECT_FALSE(PieceOf(end, 0)["held"].get<bool>()) << "the first finger's lift drops it";
  EXPECT_EQ(PieceOf(end, 0)["cells"][0]["tile"], 1) << "where the first finger left it";
  EXPECT_EQ(end["ui"]["moves"], 1);
}

// A tablet held upright: the pieces wait in a row under the board and a row above
// it, and a child drags every one of them from there onto the board.
TEST(PuzzlePlayTest, UprightALevelIsWonByTouchFromTheSlotRowsAboveAndBelowTheBoard) {
  const auto store = game::BrackenfoldLevelHandler::FromFolder(
      fs::path(BRACKENFOLD_SOURCE_DIR) / "assets" / "StreamingAssets" / "Levels" / "Brackenfold");
  const auto table = game::PieceTypeHandler::FromFile(game::PieceTypeHandler::DefaultPath());
  ASSERT_TRUE(store && table);
  const auto level = store->LoadLevel(44);
  ASSERT_TRUE(level);
  const auto solution = testing_support::FindSolution(*level, *table);
  ASSERT_TRUE(solution);

  PuzzleDriver driver(44, testing_support::Pointer::Touch, {"--size", "768x1024"});
  const auto start = driver.Run();
  ASSERT_TRUE(start["ready"].get<bool>());
  ASSERT_EQ(start["pieces"].size(), 8u);
  std::string why;
  ASSERT_TRUE(driver.Play(*solution, why)) << why << "\nscript:\n" << driver.Script();
  EXPECT_EQ(driver.Finish()["events"]["gameWinEvent"], 1);
}

}  // namespace
