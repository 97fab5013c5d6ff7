// Plays levels through the real puzzle scene with touches in screen pixels built
// from a solution, and sees each one won exactly once.

#include <gtest/gtest.h>

#include "game/puzzle/brackenfold_level_handler.h"
#include "game/puzzle/piece_type_handler.h"
#include "game/state/game_manager.h"
#include "tests/game/puzzle/puzzle_fixture.h"
#include "tests/game/puzzle/touch_player.h"

namespace {

using testing_support::PuzzleFixture;

class LevelReplayTest : public PuzzleFixture {
 protected:
  // Plays level `index` of `levels`; the number of wins announced.
  int PlayOnce(const std::vector<game::BrackenfoldLevelData>& levels, int index) {
    OpenPuzzle(levels, index);
    const auto table = game::PieceTypeHandler::FromFile(game::PieceTypeHandler::DefaultPath());
    // The level is read from the static the controller fills, so the puzzle has to be open before
    // a solution is sought.
    const auto solution = testing_support::FindSolution(*game::Brackenfold::levelData, *table);
    EXPECT_TRUE(solution) << "level " << index << " has no solution";
    // -1 can never equal the single win the callers expect, so they fail as well.
    if (!solution) return -1;
    int wins = 0;
    // Subscribed before the first touch so that no win is missed; the connection ends on return,
    // before the counter it refers to.
    engine::ScopedConnection counting = Controller().gameWinEvent.Subscribe([&wins] { ++wins; });
    testing_support::TouchPlayer player(*this, [this](int frames) { Step(frames); });
    std::string why;
    EXPECT_TRUE(player.Play(*solution, why)) << "level " << index << ": " << why;
    // Goes on for 60 frames after the last touch, so a win announced late or a second time is
    // counted too.
    Step(60);
    return wins;
  }
};

TEST_F(LevelReplayTest, TheDefaultLevelIsWonByTouch) {
  EXPECT_EQ(PlayOnce({testing_support::DefaultLevel()}, 0), 1);
}

TEST_F(LevelReplayTest, EveryShippedLevelIsWonByTouchExactlyOnce) {
  const auto shipped =
      game::BrackenfoldLevelHandler::FromFolder(game::BrackenfoldLevelHandler::LevelFolder());
  ASSERT_EQ(shipped->GetLevelCount(), game::GameManager::totalLevels);
  std::vector<game::BrackenfoldLevelData> levels;
  // The whole list is passed each time, so a level keeps its own number, from which the difficulty
  // is worked out.
  for (int i = 0; i < shipped->GetLevelCount(); ++i) levels.push_back(*shipped->LoadLevel(i));
  for (int i = 0; i < shipped->GetLevelCount(); ++i) {
    EXPECT_EQ(PlayOnce(levels, i), 1) << "level " << i;
    RestartWorld();
  }
}

}  // namespace
