// The yardstick of search effort and the rules of a rising curve: plain
// backtracking's nodes on boards small enough to count by hand, alike pieces
// tried once, and the curve's faults named one by one.

#include "tools/levels/level_curve.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/puzzle/piece_type_handler.h"
#include "game/puzzle/solver/packing_problem.h"

namespace {

using levels::AlikePieces;
using levels::PlainEffort;
using levels::PlainSolver;

std::vector<game::PieceType> Table() {
  const auto table = game::PieceTypeHandler::FromFile(game::PieceTypeHandler::DefaultPath());
  EXPECT_TRUE(table);
  return table ? table->types : std::vector<game::PieceType>{};
}

game::PackingProblem Problem(game::GridSize size, std::vector<std::int32_t> pieces,
                             std::vector<std::int32_t> skunks = {}) {
  game::BrackenfoldLevelData level;
  level.gridSize = size;
  level.pieceTypes = std::move(pieces);
  level.skunkPositions = std::move(skunks);
  game::LevelError error;
  const std::optional<game::PackingProblem> problem =
      game::PackingProblem::FromLevel(level, Table(), error);
  EXPECT_TRUE(problem) << error.reason;
  return problem.value_or(game::PackingProblem{});
}

TEST(PlainSolverTest, CountsEveryCallOfTheFillStepAndTriesAlikePiecesOnce) {
  // One domino on two tiles: the empty board, then the one placement that fits.
  const PlainEffort one = PlainSolver(Problem({1, 2}, {0})).CountAll();
  EXPECT_EQ(one.nodes, 2u);
  EXPECT_EQ(one.nodesToFirst, 2u);
  EXPECT_EQ(one.solutions, 1u);

  // Two plain dominoes on 2x2: both upright or both across. As one kind, tile 0
  // takes a domino two ways and tile 1 or 2 then one way each: 1 + 2 + 2 nodes.
  const PlainEffort alike = PlainSolver(Problem({2, 2}, {0, 0})).CountAll();
  EXPECT_EQ(alike.nodes, 5u);
  EXPECT_EQ(alike.nodesToFirst, 3u);
  EXPECT_EQ(alike.solutions, 2u);
  // Tried each on its own, every solution is found in both orders.
  const PlainEffort each =
      PlainSolver(Problem({2, 2}, {0, 0}), AlikePieces::EachOnItsOwn).CountAll();
  EXPECT_EQ(each.nodes, 9u);
  EXPECT_EQ(each.solutions, 2u);

  // Dominoes with the cloud at either end are the same piece turned: one kind.
  EXPECT_EQ(PlainSolver(Problem({2, 2}, {1, 6}, {0})).CountAll().nodes,
            PlainSolver(Problem({2, 2}, {1, 1}, {0})).CountAll().nodes);

  // No way to win: the whole tree, and the nodes to the first are all of them.
  const PlainEffort none = PlainSolver(Problem({2, 2}, {0, 0}, {0})).CountAll();
  EXPECT_EQ(none.solutions, 0u);
  EXPECT_EQ(none.nodesToFirst, none.nodes);
  EXPECT_EQ(PlainSolver(Problem({3, 3}, {0})).CountAll().nodes, 0u);  // cells miss tiles
}

std::vector<PlainEffort> Curve(std::vector<std::uint64_t> nodes) {
  std::vector<PlainEffort> efforts;
  for (const std::uint64_t n : nodes) efforts.push_back({1, n, n});
  return efforts;
}

// Two difficulties of twelve, the second twice the first but for the changes asked.
std::vector<std::uint64_t> Rising() {
  std::vector<std::uint64_t> nodes;
  for (int d = 0; d < 2; ++d)
    for (int i = 0; i < 12; ++i) nodes.push_back(static_cast<std::uint64_t>((100 + 10 * i) << d));
  return nodes;
}

TEST(LevelCurveTest, SummarisesEachDifficultyAndNamesEveryBrokenRule) {
  const std::vector<levels::DifficultyEffort> summary = levels::Summarise(Curve(Rising()));
  ASSERT_EQ(summary.size(), 2u);
  EXPECT_DOUBLE_EQ(summary[0].meanNodes, 155);
  EXPECT_DOUBLE_EQ(summary[0].medianNodes, 155);  // between the sixth and the seventh
  EXPECT_DOUBLE_EQ(summary[1].meanNodes, 310);
  EXPECT_EQ(levels::CurveFaults(Curve(Rising())), "");

  struct Case {
    const char* what;
    std::vector<std::uint64_t> nodes;
    std::string faults;
  };
  std::vector<Case> cases;
  std::vector<std::uint64_t> flat = Rising();
  for (int i = 12; i < 24; ++i) flat[static_cast<std::size_t>(i)] = flat[i - 12] * 14 / 10;
  cases.push_back({"a step of 1.4", flat,
                   "Junior's mean is under 1.5 times Starter's\n"
                   "Junior's median is under 1.5 times Starter's\n"});
  std::vector<std::uint64_t> fall = Rising();
  fall[5] = 69;  // below half of the 140 before it; the 160 after it may be more than twice
  cases.push_back({"a fall below half", fall, "Level5 takes under half the nodes of Level4\n"});
  std::vector<std::uint64_t> sinking = Rising();
  for (int i = 1; i < 12; ++i)
    sinking[static_cast<std::size_t>(i)] = 100 - static_cast<std::uint64_t>(i);
  cases.push_back(
      {"a last level below the first", sinking, "Level11 takes no more nodes than Level0\n"});
  for (const Case& c : cases) EXPECT_EQ(levels::CurveFaults(Curve(c.nodes)), c.faults) << c.what;
}

}  // namespace
