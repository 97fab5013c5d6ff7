// The level generator: a level it makes meets its target, its search effort too,
// and a seed names one level.

#include "tools/levels/level_generator.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "game/puzzle/piece_type_handler.h"
#include "tools/levels/level_check.h"
#include "tools/levels/level_curve.h"
#include "tools/levels/level_plan.h"

namespace {

using levels::LevelTarget;

// Gives an empty table after a recorded failure, because ASSERT cannot be used in a function that
// returns a value.
std::vector<game::PieceType> Table() {
  auto table = game::PieceTypeHandler::FromFile(game::PieceTypeHandler::DefaultPath());
  EXPECT_TRUE(table);
  return table ? table->types : std::vector<game::PieceType>{};
}

TEST(LevelGeneratorTest, LevelsMeetTheirTargetAndASeedNamesOneLevel) {
  const std::vector<game::PieceType> table = Table();
  const std::vector<LevelTarget> targets = {
      {{4, 3}, 4, 2, 1, 3, {0, 1, 2, 3}},
      {{5, 4}, 6, 3, 3, 1, {1, 3, 4, 5, 7}},
      levels::PlanOf(40)->target,
  };
  for (const LevelTarget& target : targets) {
    std::string error;
    const std::optional<levels::GeneratedLevel> generated =
        levels::GenerateLevel(target, table, 7, 400, error);
    ASSERT_TRUE(generated) << error;
    const game::BrackenfoldLevelData& level = generated->level;
    SCOPED_TRACE(level.ToJson());
    EXPECT_EQ(level.gridSize, target.board);
    EXPECT_EQ(level.pieceTypes.size(), static_cast<std::size_t>(target.pieces));
    EXPECT_EQ(level.skunkPositions.size(), static_cast<std::size_t>(target.skunks));
    EXPECT_EQ(level.friendlyPositions.size(), static_cast<std::size_t>(target.friendlies));
    for (const std::int32_t entry : level.pieceTypes)
      EXPECT_NE(std::find(target.entries.begin(), target.entries.end(), entry),
                target.entries.end());
    const levels::LevelReport report = levels::CheckLevel(level.ToJson(), table);
    ASSERT_EQ(report.verdict, levels::Verdict::Solvable) << report.reason;
    EXPECT_EQ(report.solutions, generated->solutions);
    EXPECT_LE(report.solutions, target.maxSolutions);
    EXPECT_TRUE(levels::FriendliesAreNeeded(level, table));
    const std::uint64_t effort = levels::MeasureLevel(level, table)->nodes;
    EXPECT_GE(effort, target.leastNodes);
    EXPECT_LE(effort, target.mostNodes);

    const std::optional<levels::GeneratedLevel> again =
        levels::GenerateLevel(target, table, generated->seed, 1, error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->level, level);
  }
}

TEST(LevelGeneratorTest, FriendsThatCutNothingAreNotNeeded) {
  const std::vector<game::PieceType> table = Table();
  // Two plain dominoes on a 2x2 board: no blocker anywhere, so a friendly animal
  // guards against nothing.
  game::BrackenfoldLevelData level;
  level.gridSize = {2, 2};
  level.pieceTypes = {0, 0};
  level.friendlyPositions = {3};
  EXPECT_FALSE(levels::FriendliesAreNeeded(level, table));
  // A blocker domino beside a plain one: a friend on tile 0 rules out the ways
  // that put the cloud there.
  level.pieceTypes = {0, 1};
  // The 2x2 board is kept from above; only the pieces and the friend's tile change.
  level.friendlyPositions = {0};
  EXPECT_TRUE(levels::FriendliesAreNeeded(level, table));
}

TEST(LevelGeneratorTest, ALevelOutsideItsSearchEffortIsNotKept) {
  const std::vector<game::PieceType> table = Table();
  LevelTarget target = levels::PlanOf(40)->target;
  // A 6x5 board of seven pieces never takes plain backtracking a million nodes.
  target.leastNodes = 1000000;
  target.mostNodes = 2000000;
  std::string error;
  EXPECT_FALSE(levels::GenerateLevel(target, table, 7, 20, error));
  EXPECT_EQ(error, "no level met the target in 20 attempts");
  target.mostNodes = 10;
  EXPECT_EQ(levels::TargetFault(target, table), "the least nodes are above the most");
}

TEST(LevelGeneratorTest, TheShippedPlanAimsAtReachableTargets) {
  const std::vector<game::PieceType> table = Table();
  // An empty text from TargetFault means that the target has no fault.
  for (int level = 0; level < levels::kPlannedLevels; ++level)
    EXPECT_EQ(levels::TargetFault(levels::PlanOf(level)->target, table), "") << "Level" << level;
  // Valid levels are 0 to kPlannedLevels - 1; the number just outside either end gives no plan.
  EXPECT_FALSE(levels::PlanOf(-1));
  EXPECT_FALSE(levels::PlanOf(levels::kPlannedLevels));
}

}  // namespace
