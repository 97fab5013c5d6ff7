#pragma once
// Boards strewn at random for a level, as a child might leave them: each piece in
// its slot, where a solution puts it, or anywhere on the board in any turn. The
// hint's tests and its benchmark share them; inline, so that the benchmark needs
// no test library.

#include <algorithm>
#include <cstddef>
#include <random>
#include <vector>

#include "game/puzzle/solver/level_hint.h"
#include "game/puzzle/solver/level_solver.h"
#include "game/puzzle/solver/packing_problem.h"

namespace testing_support {

// A piece laid with its turn's corner on a tile, as the game snaps it: cells past
// the board's edge lie on no tile.
inline game::BoardPiece LaidAt(const game::PackingProblem& problem, std::size_t piece, int turns,
                               int column, int row) {
  std::vector<game::CellOffset> cells;
  for (const game::PieceCell& cell : problem.pieces[piece].cells) {
    game::CellOffset at = cell.offset;
    for (int t = 0; t < turns; ++t) at = {at.row, -at.column};
    cells.push_back(at);
  }
  int minColumn = cells.front().column, minRow = cells.front().row;
  for (const game::CellOffset at : cells) {
    minColumn = std::min(minColumn, at.column);
    minRow = std::min(minRow, at.row);
  }
  game::BoardPiece laid{true, turns, {}};
  for (const game::CellOffset at : cells) {
    const int c = column + at.column - minColumn, r = row + at.row - minRow;
    laid.tiles.push_back(c < problem.columns && r < problem.rows ? c * problem.rows + r : -1);
  }
  return laid;
}

// Each piece in its slot, where the level's first solution puts it, or anywhere on
// the board in any turn.
inline std::vector<game::BoardPiece> StrewnBoard(const game::PackingProblem& problem,
                                                 const game::Solution& solution,
                                                 std::mt19937& random) {
  std::vector<game::BoardPiece> board(problem.pieces.size());
  for (std::size_t i = 0; i < board.size(); ++i) {
    switch (random() % 3) {
      case 0:
        break;
      case 1:
        board[i] = {true, solution[i].quarterTurns, solution[i].tiles};
        break;
      default:
        board[i] = LaidAt(problem, i, static_cast<int>(random() % 4),
                          static_cast<int>(random() % static_cast<unsigned>(problem.columns)),
                          static_cast<int>(random() % static_cast<unsigned>(problem.rows)));
    }
  }
  return board;
}

}  // namespace testing_support
