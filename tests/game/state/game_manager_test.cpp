// Difficulty and level numbering at their borders.

#include "game/state/game_manager.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/support/world_fixture.h"

namespace {

using game::GameManager;

// The run values as the process starts, read before main and so before any test
// (or anything a test runs) can have changed them.
struct RunValues {
  int level;
  int difficulty;
  int difficultyOfLevel;
  std::string previousScene;
  bool transitionGameActive;
};
// The values fill the fields in the order RunValues declares them, so a new field needs its value
// at the same place here.
const RunValues kAtStart{GameManager::level, GameManager::difficulty,
                         GameManager::GetDifficultyFromLevel(), GameManager::previousScene,
                         GameManager::transitionGameActive};

// Every test sets the run values it reads and puts them back after.
class GameManagerTest : public ::testing::Test {
 protected:
  // The run values are statics shared by the whole process, so without this a test would hand its
  // level to the next one. It runs after a failed assertion too.
  void TearDown() override { GameManager::ResetRunState(); }
};

TEST_F(GameManagerTest, BeforeAnyChoiceThereIsNoLevelAndTheFirstDifficulty) {
  EXPECT_EQ(kAtStart.level, -1);
  EXPECT_EQ(kAtStart.difficulty, 0);
  EXPECT_EQ(kAtStart.difficultyOfLevel, 0);
  EXPECT_EQ(kAtStart.previousScene, "");
  EXPECT_FALSE(kAtStart.transitionGameActive);
  EXPECT_EQ(GameManager::GameId(), "Brackenfold");
  EXPECT_EQ(GameManager::TotalLevels() / GameManager::TotalDifficulties(), 12);
}

TEST_F(GameManagerTest, DifficultyFromLevelAtTheBorders) {
  // The difficulty is the level divided by 12 without its remainder: 11 gives 0, 12 gives 1, 59
  // gives 4. Outside the levels it is held in range: -1 gives 0, and 60 gives 4 rather than 5.
  const std::pair<int, int> cases[] = {{-1, 0}, {0, 0},  {11, 0}, {12, 1}, {23, 1}, {24, 2},
                                       {35, 2}, {36, 3}, {47, 3}, {48, 4}, {59, 4}, {60, 4}};
  for (auto [level, difficulty] : cases) {
    GameManager::level = level;
    EXPECT_EQ(GameManager::GetDifficultyFromLevel(), difficulty) << "level " << level;
  }
}

TEST_F(GameManagerTest, ConvertedLevelNumberUsesTheStoredDifficulty) {
  // The shown number is level - 12 * difficulty + 1, so level 59 at difficulty 4 is 59 - 48 + 1 =
  // 12. Level 12 with 0 stored gives 13, where a difficulty worked out from the level would give
  // 1.
  const struct {
    int level, difficulty, shown;
  } cases[] = {{13, 1, 2}, {59, 4, 12}, {0, 0, 1}, {12, 0, 13}};
  for (const auto& c : cases) {
    GameManager::level = c.level;
    GameManager::difficulty = c.difficulty;
    EXPECT_EQ(GameManager::GetConvertedLevelNumber(), c.shown) << "level " << c.level;
  }
}

TEST_F(GameManagerTest, SharedWaitsHaveTheirLengths) {
  EXPECT_FLOAT_EQ(GameManager::waitFor25Ms.seconds, 0.025f);
  EXPECT_FLOAT_EQ(GameManager::waitFor175Ms.seconds, 0.175f);
  EXPECT_FLOAT_EQ(GameManager::waitFor10s.seconds, 10.0f);
}

class CurrentSceneTest : public testing_support::WorldFixture {};

TEST_F(CurrentSceneTest, NamesTheActiveScene) {
  OpenEmptyScene("Titlescreen");
  EXPECT_EQ(GameManager::CurrentScene(), "Titlescreen");
}

}  // namespace
