/*
 * Checks how a finished level turns into stars, a printed time and saved records. The star and
 * time cases run literal tables through functions that need no save, while the record cases go
 * through GameManager, whose static state is loaded from a temporary folder before each test and
 * unloaded after it. In those records -1 stars marks a level that is still locked and 0 one that
 * is open but not won.
 */
#include "game/ui/level_result.h"

#include <gtest/gtest.h>

#include "engine/platform/paths.h"

#include "game/state/game_manager.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

using game::GameManager;

TEST(StarRuleTest, StarsFollowTheGoalOfTheLevelAndItsDifficulty) {
  struct Case {
    int level, difficulty, seconds, stars;
  };
  // Both limits are inclusive, and the second lies 45 s past the goal: with a goal of 47 s, 47
  // still earns three stars, 92 = 47 + 45 still earns two, and 93 earns one. The first level gives
  // three at either time tried.
  const Case cases[] = {
      {0, 0, 0, 3},    {0, 0, 600, 3},                                        // the first level
      {1, 0, 47, 3},   {1, 0, 48, 2},      {1, 0, 92, 2},   {1, 0, 93, 1},    // goal 47 s
      {12, 1, 114, 3}, {12, 1, 115, 2},    {12, 1, 159, 2}, {12, 1, 160, 1},  // goal 114 s
      {59, 4, 343, 3}, {59, 4, 344, 2},    {59, 4, 388, 2}, {59, 4, 389, 1},  // goal 343 s
      {1, 0, 0, 3},    {59, 4, 100000, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::StarsForWin(c.level, c.difficulty, c.seconds), c.stars)
        << "level " << c.level << ", difficulty " << c.difficulty << ", " << c.seconds << " s";
  }
  EXPECT_EQ(game::GoalSeconds(1, 0), 47);
  EXPECT_EQ(game::GoalSeconds(12, 1), 114);
  EXPECT_EQ(game::GoalSeconds(59, 4), 343);
}

TEST(StarRuleTest, TimesReadAsMinutesAndSeconds) {
  // Minutes run on past 59 instead of turning into hours: 3725 = 62 * 60 + 5. A negative time
  // reads as zero.
  const std::pair<int, const char*> cases[] = {{0, "00:00"},   {65, "01:05"},   {599, "09:59"},
                                               {600, "10:00"}, {3725, "62:05"}, {6000, "100:00"},
                                               {-3, "00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(game::PlayTimeText(seconds), text);
}

class RecordWinTest : public ::testing::Test {
 protected:
  // The folder member is built before this body runs, so its path exists by now. The path has to
  // be set before LoadGame, which would otherwise look elsewhere for the save.
  RecordWinTest() {
    engine::Paths::SetPersistentDataPath(folder.Path());
    GameManager::LoadGame();
    GameManager::SetCurrentSaveSlot(0);
  }
  ~RecordWinTest() override {
    GameManager::UnloadGame();
    GameManager::ResetRunState();
  }
  testing_support::LogCapture log;
  testing_support::TempFolder folder{"record-win"};
};

TEST_F(RecordWinTest, AWinKeepsTheBestOfEachRecordAndOpensTheNextLevel) {
  game::LevelRecord first = game::RecordWin(3, 2, 80, 12);
  EXPECT_EQ(first.starsBefore, -1);
  EXPECT_TRUE(first.changed);
  EXPECT_EQ(GameManager::GetStars(4), 0) << "the next level is opened";

  // Fewer stars and a slower time, but fewer moves: only the moves change.
  game::LevelRecord second = game::RecordWin(3, 1, 120, 9);
  EXPECT_EQ(second.starsBefore, 2);
  EXPECT_TRUE(second.changed);
  EXPECT_EQ(GameManager::GetStars(3), 2);
  EXPECT_EQ(GameManager::GetTimePlayed(3), 80);
  EXPECT_EQ(GameManager::GetMovesMade(3), 9);

  EXPECT_FALSE(game::RecordWin(3, 1, 120, 15).changed) << "nothing improved";
}

TEST_F(RecordWinTest, OpeningTheNextLevelNeverLowersItsStars) {
  // The next level was won in under a second: its stored time is 0.
  GameManager::SetStars(6, 3);
  // A stored time of 0 can't be taken as a sign that the level was never won; its three stars have
  // to survive the win on level 5.
  GameManager::SetTimePlayed(6, 0);
  game::RecordWin(5, 3, 40, 5);
  EXPECT_EQ(GameManager::GetStars(6), 3);
}

TEST_F(RecordWinTest, TheLastLevelOpensNothingFurther) {
  EXPECT_TRUE(game::RecordWin(59, 3, 300, 20).changed);
  EXPECT_EQ(GameManager::GetStars(59), 3);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
