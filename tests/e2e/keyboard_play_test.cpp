// The whole way from the title to a win with the keyboard alone, through the real
// executable: Enter on the title's Play, the first slot, level 1 and the story's
// skip, then the pieces by Tab, R, Enter and the arrows, and Enter on the win
// popup's next level.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/puzzle/brackenfold_level_handler.h"
#include "game/puzzle/piece_type_handler.h"
#include "tests/support/puzzle_driver.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Pointer;
using testing_support::PuzzleDriver;

// The title takes Enter from 1 s after it is shown (frame 90 or so); the story
// takes its skips from 1.5 s after it shows, and the level answers about 100
// frames after the skip. Every wait is generous.
constexpr int kPlayFrame = 200;
constexpr int kSkipFrame = kPlayFrame + 98;
constexpr int kLevelReadyFrame = kSkipFrame + 160;
constexpr int kKeyGap = 3;
constexpr int kWinSettles = 90;

struct Cell {
  int column = 0;
  int row = 0;
};

// The keys that play the solution, as a child would press them: per piece in slot
// order, Tab to it, R for its turns in the slot, Enter to lift it onto the board
// (its first cell comes onto the first tile, in id order, from which every cell
// lies on a free tile), the arrows to its place (right adds a column, up a row,
// as the camera looks at the board) and Enter to drop it.
std::vector<std::string> KeysFor(const game::BrackenfoldLevelData& level,
                                 const game::Solution& solution) {
  const int rows = level.gridSize.y;
  const int columns = level.gridSize.x;
  const auto cellOf = [rows](int tile) { return Cell{tile / rows, tile % rows}; };
  std::vector<bool> taken(static_cast<std::size_t>(rows * columns), false);
  std::vector<std::string> keys;
  for (const game::PiecePlacement& placement : solution) {
    keys.emplace_back("tab");
    for (int turn = 0; turn < placement.quarterTurns % 4; ++turn) keys.emplace_back("r");
    keys.emplace_back("enter");
    const Cell target = cellOf(placement.tiles.front());
    const auto fitsAt = [&](int tile) {
      const Cell at = cellOf(tile);
      for (const int cellTile : placement.tiles) {
        const Cell cell = cellOf(cellTile);
        const int column = at.column + cell.column - target.column;
        const int row = at.row + cell.row - target.row;
        if (column < 0 || column >= columns || row < 0 || row >= rows) return false;
        if (taken[static_cast<std::size_t>(column * rows + row)]) return false;
      }
      return true;
    };
    int entry = 0;
    while (entry < rows * columns && !fitsAt(entry)) ++entry;
    EXPECT_LT(entry, rows * columns) << "the plan leans on a free entry for every piece";
    const Cell from = cellOf(entry);
    for (int c = from.column; c < target.column; ++c) keys.emplace_back("rightArrow");
    for (int c = from.column; c > target.column; --c) keys.emplace_back("leftArrow");
    for (int r = from.row; r < target.row; ++r) keys.emplace_back("upArrow");
    for (int r = from.row; r > target.row; --r) keys.emplace_back("downArrow");
    keys.emplace_back("enter");
    for (const int tile : placement.tiles) taken[static_cast<std::size_t>(tile)] = true;
  }
  return keys;
}

void Key(PuzzleDriver& driver, const std::string& key) {
  driver.Add("key-down " + key, 1);
  driver.Add("key-up " + key, kKeyGap - 1);
}

TEST(KeyboardPlayTest, KeysAloneGoFromTheTitleToTheWinOfLevelOneAndOnToLevelTwo) {
  const auto store = game::BrackenfoldLevelHandler::FromFolder(
      fs::path(BRACKENFOLD_SOURCE_DIR) / "assets" / "StreamingAssets" / "Levels" / "Brackenfold");
  const auto table = game::PieceTypeHandler::FromFile(game::PieceTypeHandler::DefaultPath());
  const auto level = store->LoadLevel(0);
  ASSERT_TRUE(level && table);
  const auto solution = testing_support::FindSolution(*level, *table);
  ASSERT_TRUE(solution);

  PuzzleDriver driver(PuzzleDriver::TitleStart{"", kPlayFrame}, Pointer::Touch);
  // Play, the first slot, level 1: each screen has its first button selected.
  for (int i = 0; i < 3; ++i) Key(driver, "enter");
  driver.Wait(kSkipFrame - driver.Frame());
  // Two presses on the story's tap catcher bring up the skip button, selected.
  Key(driver, "enter");
  driver.Wait(7);
  Key(driver, "enter");
  driver.Wait(12);
  Key(driver, "enter");
  driver.Wait(kLevelReadyFrame - driver.Frame());
  for (const std::string& key : KeysFor(*level, *solution)) Key(driver, key);
  driver.Wait(kWinSettles);
  driver.Add("state " + (driver.DataDir().parent_path() / "won.json").string(), 1);
  Key(driver, "enter");
  driver.Wait(45);

  const nlohmann::json next = driver.Run();
  std::ifstream in(driver.DataDir().parent_path() / "won.json");
  const nlohmann::json won = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  ASSERT_FALSE(won.is_discarded()) << driver.LastErrors();
  EXPECT_EQ(won["scene"], "Brackenfold");
  EXPECT_EQ(won["events"]["gameWinEvent"], 1) << driver.Script();
  EXPECT_TRUE(won["ui"]["winPopup"]["shown"]);
  int moves = 0;
  for (const game::PiecePlacement& placement : *solution) moves += 1 + placement.quarterTurns % 4;
  EXPECT_EQ(won["ui"]["moves"], moves) << "a drop and each turn in a slot count as a touch's would";
  EXPECT_EQ(won["save"]["stars"], 3) << "the win is recorded in the slot";
  EXPECT_EQ(won["keys"]["selected"], "GameUI/Win/Panel/Buttons/Next");
  // Enter on the selected next-level button.
  EXPECT_EQ(next["level"], 1);
  EXPECT_FALSE(next["ui"]["winPopup"]["shown"]);
}

TEST(KeyboardPlayTest, EscapeOpensTheSettingsPopupOnItsCloseButtonAndEnterGoesBackToTheGame) {
  PuzzleDriver driver(0, Pointer::Touch);
  driver.Wait(20);  // the interface takes input 1 s after the level starts
  Key(driver, "escape");
  driver.Wait(10);
  driver.Add("state " + (driver.DataDir().parent_path() / "paused.json").string(), 1);
  Key(driver, "enter");
  driver.Wait(15);
  Key(driver, "tab");

  const nlohmann::json back = driver.Run();
  std::ifstream in(driver.DataDir().parent_path() / "paused.json");
  const nlohmann::json paused = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  ASSERT_FALSE(paused.is_discarded()) << driver.LastErrors();
  EXPECT_TRUE(paused["ui"]["settingsPopup"]);
  EXPECT_EQ(paused["keys"]["selected"], "GameUI/Settings/Panel/Close");
  EXPECT_FALSE(back["ui"]["settingsPopup"]);
  EXPECT_EQ(back["keys"]["focus"], 0) << "the keys play the pieces again";
  EXPECT_TRUE(back["keys"]["selected"].is_null());
}

}  // namespace
