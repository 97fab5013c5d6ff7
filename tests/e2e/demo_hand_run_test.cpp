// The hand that shows the first move through the real executable: a run left
// untouched for 9 s on Starter level 1 shows it in the state dump, with the piece
// it presses on and the tile it leads that piece to, the board as it was; a touch
// hides it in the frame the finger comes down.

#include <gtest/gtest.h>

#include "tests/support/puzzle_driver.h"

namespace {

using nlohmann::json;
using testing_support::PuzzleDriver;

constexpr int kFramesPerSecond = 30;

bool HasPiece(const json& dump, int pieceID) {
  for (const json& piece : dump["pieces"]) {
    if (piece["pieceID"] == pieceID) return true;
  }
  return false;
}

TEST(DemoHandRunTest, ShowsAfterNineIdleSecondsOnStarterOneAndATouchHidesItInThatFrame) {
  PuzzleDriver driver(0, testing_support::Pointer::Touch);
  driver.Wait(kFramesPerSecond);
  const json start = driver.Run({}, 0);
  ASSERT_TRUE(start["ready"].get<bool>());
  driver.Wait(8 * kFramesPerSecond);
  const json shown = driver.Run({}, 0);
  const json& demo = shown["overlays"]["demo"];
  ASSERT_TRUE(demo["visible"].get<bool>()) << demo.dump();
  EXPECT_NE(demo["phase"], "hidden");
  EXPECT_TRUE(HasPiece(shown, demo["piece"].get<int>())) << demo.dump();
  ASSERT_FALSE(demo["tiles"].empty());
  EXPECT_EQ(demo["tile"], demo["tiles"][0]);
  EXPECT_LT(demo["tile"].get<int>(), static_cast<int>(shown["tiles"].size()));
  EXPECT_EQ(shown["pieces"], start["pieces"]) << "the hand moves no piece";
  EXPECT_EQ(shown["ui"]["moves"], 0);

  driver.Add("touch-down 640 20", 0);
  const json touched = driver.Run({}, 0);
  EXPECT_FALSE(touched["overlays"]["demo"]["visible"].get<bool>())
      << touched["overlays"]["demo"].dump();
  EXPECT_EQ(touched["overlays"]["demo"]["phase"], "hidden");
}

}  // namespace
