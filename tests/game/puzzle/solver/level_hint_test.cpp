// The solver's hint: which piece it names for a table of boards, and that doing
// what it says, hint after hint, wins every shipped level from an empty board and
// from boards strewn with pieces, right and wrong.

#include "game/puzzle/solver/level_hint.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/puzzle/brackenfold_level_handler.h"
#include "game/puzzle/piece_type_handler.h"
#include "tests/support/strewn_board.h"

namespace {

using game::BoardPiece;
using game::LevelHinter;
using game::PackingProblem;
using game::PieceHint;
using game::PieceTypes;
using Action = game::PieceHint::Action;

LevelHinter Hinter(const PackingProblem& problem) {
  std::string error;
  std::optional<LevelHinter> hinter = LevelHinter::Create(problem, error);
  EXPECT_TRUE(hinter) << error;
  return std::move(*hinter);
}

// A strip of six tiles with skunks on 0 and 2: the two dominoes blocked on their
// first cell must lie on 0-1 and 2-3 unturned, either of them on either place, and
// the plain one on 4-5.
PackingProblem Strip() {
  PackingProblem problem;
  problem.columns = 6;
  problem.rows = 1;
  problem.pieces = {game::PieceOf({PieceTypes::Double, {0}}),
                    game::PieceOf({PieceTypes::Double, {0}}),
                    game::PieceOf({PieceTypes::Double, {}})};
  problem.skunkTiles = {0, 2};
  return problem;
}

BoardPiece InSlot() { return {}; }
BoardPiece Lying(int turns, std::vector<std::int32_t> tiles) {
  return {true, turns, std::move(tiles)};
}

TEST(LevelHintTest, NamesThePieceTheBoardNeedsNext) {
  const LevelHinter hinter = Hinter(Strip());
  struct Case {
    const char* board;
    std::vector<BoardPiece> pieces;
    std::optional<PieceHint> hint;
  };
  const std::vector<Case> cases = {
      {"empty", {InSlot(), InSlot(), InSlot()}, PieceHint{Action::Place, 0, 0, 0, {0, 1}}},
      {"partly right",
       {Lying(0, {0, 1}), InSlot(), InSlot()},
       PieceHint{Action::Place, 1, 0, 0, {2, 3}}},
      {"a piece turned in its slot",
       {Lying(0, {0, 1}), {false, 3, {}}, InSlot()},
       PieceHint{Action::Place, 1, 0, 1, {2, 3}}},
      // Turned half round the blocker lies on 3: it is moved before a piece is taken.
      {"one wrong among right ones",
       {Lying(0, {0, 1}), Lying(2, {3, 2}), InSlot()},
       PieceHint{Action::Place, 1, 0, 2, {2, 3}}},
      {"one wrong, the rest right",
       {Lying(0, {0, 1}), Lying(2, {3, 2}), Lying(0, {4, 5})},
       PieceHint{Action::Place, 1, 0, 2, {2, 3}}},
      {"a piece half off the board",
       {Lying(0, {0, 1}), InSlot(), Lying(0, {5, -1})},
       PieceHint{Action::Place, 2, 0, 0, {4, 5}}},
      {"all wrong",
       {InSlot(), Lying(2, {3, 2}), Lying(0, {1, 2})},
       PieceHint{Action::Lift, 1, 0, 0, {}}},
      {"alike pieces in each other's places",
       {Lying(0, {2, 3}), Lying(0, {0, 1}), InSlot()},
       PieceHint{Action::Place, 2, 0, 0, {4, 5}}},
      {"two alike pieces on one place",
       {Lying(0, {0, 1}), Lying(0, {0, 1}), Lying(0, {4, 5})},
       PieceHint{Action::Place, 1, 0, 0, {2, 3}}},
      {"solved", {Lying(0, {2, 3}), Lying(0, {0, 1}), Lying(2, {5, 4})}, std::nullopt},
      {"a board of the wrong level", {InSlot(), InSlot()}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(hinter.HintFor(c.pieces), c.hint) << c.board;
}

TEST(LevelHintTest, FollowsTheSolutionThatAgreesWithTheMostPieces) {
  // Two plain dominoes on a square: both across, or both down.
  PackingProblem square;
  square.columns = 2;
  square.rows = 2;
  square.pieces = {game::PieceOf({PieceTypes::Double, {}}),
                   game::PieceOf({PieceTypes::Double, {}})};
  const LevelHinter hinter = Hinter(square);
  ASSERT_EQ(hinter.SolutionCount(), 2u);
  // Down the second column, turned once: the other goes down the first.
  EXPECT_EQ(hinter.HintFor(std::vector<BoardPiece>{InSlot(), Lying(1, {3, 2})}),
            (PieceHint{Action::Place, 0, 1, 1, {1, 0}}));
  // Across the first row: the other goes across the second.
  EXPECT_EQ(hinter.HintFor(std::vector<BoardPiece>{InSlot(), Lying(0, {0, 2})}),
            (PieceHint{Action::Place, 0, 0, 0, {1, 3}}));
}

// Lays the hinted piece, or lifts it, as the child would.
void Follow(const PieceHint& hint, std::vector<BoardPiece>& board) {
  BoardPiece& piece = board[static_cast<std::size_t>(hint.piece)];
  if (hint.action == Action::Lift) {
    piece = {false, piece.quarterTurns, {}};
    return;
  }
  EXPECT_EQ((piece.quarterTurns + hint.taps) % 4, hint.quarterTurns);
  piece = {true, hint.quarterTurns, hint.tiles};
}

// The win rules: every tile under one cell, skunks under blockers, friends not.
bool IsWon(const PackingProblem& problem, const std::vector<BoardPiece>& board) {
  std::vector<int> cells(static_cast<std::size_t>(problem.TileCount()), 0);
  std::vector<bool> blocked(cells.size(), false);
  for (std::size_t i = 0; i < board.size(); ++i) {
    if (!board[i].onBoard) return false;
    for (std::size_t c = 0; c < board[i].tiles.size(); ++c) {
      const auto tile = static_cast<std::size_t>(board[i].tiles[c]);
      ++cells[tile];
      if (problem.pieces[i].cells[c].blocker) blocked[tile] = true;
    }
  }
  for (const int count : cells)
    if (count != 1) return false;
  for (const int tile : problem.skunkTiles)
    if (!blocked[static_cast<std::size_t>(tile)]) return false;
  for (const int tile : problem.friendlyTiles)
    if (blocked[static_cast<std::size_t>(tile)]) return false;
  return true;
}

TEST(LevelHintTest, HintAfterHintWinsEveryShippedLevel) {
  const auto table = game::PieceTypeHandler::FromFile(game::PieceTypeHandler::DefaultPath());
  ASSERT_TRUE(table);
  const auto shipped =
      game::BrackenfoldLevelHandler::FromFolder(game::BrackenfoldLevelHandler::LevelFolder());
  ASSERT_TRUE(shipped);
  ASSERT_GT(shipped->GetLevelCount(), 0);
  std::mt19937 random(26);
  for (int level = 0; level < shipped->GetLevelCount(); ++level) {
    game::LevelError error;
    const auto problem = PackingProblem::FromLevel(*shipped->LoadLevel(level), table->types, error);
    ASSERT_TRUE(problem) << "level " << level << ": " << error.reason;
    const LevelHinter hinter = Hinter(*problem);
    std::optional<game::LevelSolver> solver = game::LevelSolver::Create(*problem, error.reason);
    ASSERT_TRUE(solver);
    const std::optional<game::Solution> solution = solver->FirstSolution();
    ASSERT_TRUE(solution) << "level " << level;
    for (int start = 0; start < 20; ++start) {
      std::vector<BoardPiece> board =
          start == 0 ? std::vector<BoardPiece>(problem->pieces.size())
                     : testing_support::StrewnBoard(*problem, *solution, random);
      // A lift or a placement for each piece at most.
      for (std::size_t step = 0; step <= 2 * board.size(); ++step) {
        const std::optional<PieceHint> hint = hinter.HintFor(board);
        if (!hint) break;
        if (start == 0) {
          EXPECT_EQ(hint->action, Action::Place) << "level " << level;
        }
        Follow(*hint, board);
      }
      EXPECT_TRUE(IsWon(*problem, board)) << "level " << level << ", start " << start;
    }
  }
}

}  // namespace
