// The hint button through the real executable: pressed on a level, it shows the
// hint in the state dump, and laying the named piece there by drag and taps, hint
// after hint, wins the level from an empty board; a piece that lies wrong alone
// is named to be lifted.

#include <string>

#include <gtest/gtest.h>

#include "tests/support/puzzle_driver.h"

namespace {

using nlohmann::json;
using testing_support::PuzzleDriver;

constexpr const char* kPress = "press GameUI/Top/Hint";

TEST(HintPlayTest, HintAfterHintWinsALevelByTouch) {
  // An Expert level of seven pieces, Triples among them, that need turning.
  PuzzleDriver driver(30, testing_support::Pointer::Touch);
  driver.Wait(20);
  const json start = driver.Run();
  ASSERT_TRUE(start["ready"].get<bool>());
  EXPECT_TRUE(start["hint"].is_null());
  const std::size_t pieces = start["pieces"].size();
  int taps = 0;
  for (std::size_t step = 0; step < pieces; ++step) {
    driver.Add(kPress, 2);
    const json hint = driver.Run()["hint"];
    ASSERT_EQ(hint["action"], "place") << "step " << step << ": " << hint.dump();
    EXPECT_TRUE(hint["showing"].get<bool>());
    EXPECT_EQ(hint["tile"], hint["tiles"][0]);
    game::PiecePlacement placement{hint["piece"].get<int>(), hint["taps"].get<int>(), false,
                                   hint["tiles"].get<std::vector<std::int32_t>>()};
    taps += placement.quarterTurns;
    std::string why;
    ASSERT_TRUE(driver.PlayPiece(placement, why)) << why << "\nscript:\n" << driver.Script();
  }
  const json end = driver.Finish();
  EXPECT_EQ(end["events"]["gameWinEvent"], 1);
  // A hint costs nothing: every move is the child's own.
  EXPECT_EQ(end["ui"]["moves"].get<int>(), static_cast<int>(pieces) + taps);
}

TEST(HintPlayTest, APieceLyingWrongAloneIsNamedToBeLifted) {
  // Level 1's plain Triple, unturned in the corner, lies where no solution has it.
  PuzzleDriver driver(0, testing_support::Pointer::Touch);
  driver.Wait(20);
  std::string why;
  ASSERT_TRUE(driver.PlayPiece({1, 0, false, {0, 2, 1}}, why)) << why;
  driver.Add(kPress, 2);
  const json hint = driver.Run()["hint"];
  EXPECT_EQ(hint["action"], "lift") << hint.dump();
  EXPECT_EQ(hint["piece"], 1);
  EXPECT_EQ(hint["shape"], "Triple");
  EXPECT_TRUE(hint["showing"].get<bool>());
}

}  // namespace
