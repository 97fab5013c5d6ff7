// Which cover a level is entered behind: the story for the first level of a
// difficulty, the difficulty's loading picture for any other.

#include "game/flow/scene_cover.h"

#include <gtest/gtest.h>

namespace {

TEST(SceneCoverTest, FirstLevelsOfADifficultyGoThroughTheStory) {
  struct Case {
    int level;
    game::LevelEntry entry;
  };
  for (const Case c : {Case{0, {true, 0}}, Case{1, {false, 0}}, Case{12, {true, 1}},
                       Case{13, {false, 1}}, Case{48, {true, 4}}, Case{59, {false, 4}}}) {
    EXPECT_EQ(game::EntryOfLevel(c.level), c.entry) << "level " << c.level;
  }
}

}  // namespace
