/*
 * Counts the ways to cover a board exactly with its pieces, and the steps a plain depth-first
 * search needs for it. The constructor groups the pieces into kinds and notes the animals' tiles;
 * CountAll then starts the recursive fill. The recursion shares one board and one set of piece
 * counts, so each level must undo its own changes before it returns.
 */
#include "tools/levels/plain_solver.h"

#include <algorithm>
#include <utility>

namespace levels {

PlainSolver::PlainSolver(const game::PackingProblem& problem, AlikePieces alike)
    : columns_(problem.columns),
      rows_(problem.rows),
      filled_(static_cast<std::size_t>(problem.TileCount()), 0),
      animal_(filled_.size(), Animal::None) {
  for (const std::int32_t tile : problem.skunkTiles)
    animal_[static_cast<std::size_t>(tile)] = Animal::Skunk;
  for (const std::int32_t tile : problem.friendlyTiles)
    animal_[static_cast<std::size_t>(tile)] = Animal::Friendly;
  // A piece's look: the cells and blockers of each of its orientations.
  std::vector<std::vector<std::vector<game::PieceCell>>> looks;
  for (const game::PackingPiece& piece : problem.pieces) {
    std::vector<game::PieceOrientation> orientations =
        game::Orientations(piece, problem.allowFlips);
    std::vector<std::vector<game::PieceCell>> look;
    for (const game::PieceOrientation& orientation : orientations)
      look.push_back(game::CanonicalCells(orientation));
    // Sorted, so that pieces whose orientations come in a different order still compare equal.
    std::sort(look.begin(), look.end());
    const auto known = std::find(looks.begin(), looks.end(), look);
    // Nonzero past the check below only when alike pieces are tried one by one. Three of them
    // multiply orders_ by 1, 2 and 3, giving the 6 orders of laying them.
    const std::uint64_t alikeSoFar =
        static_cast<std::uint64_t>(std::count(looks.begin(), looks.end(), look));
    if (known != looks.end() && alike == AlikePieces::OneKind) {
      ++kinds_[static_cast<std::size_t>(known - looks.begin())].unused;
      continue;
    }
    // Tried one by one, alike pieces are found in every order.
    orders_ *= alikeSoFar + 1;
    looks.push_back(std::move(look));
    kinds_.push_back({std::move(orientations), 1});
  }
}

PlainEffort PlainSolver::CountAll() {
  effort_ = {};
  std::size_t cells = 0;
  for (const Kind& kind : kinds_)
    cells += kind.orientations.front().cells.size() * static_cast<std::size_t>(kind.unused);
  // If the cells cannot match the tiles, the search is skipped and every count stays 0.
  if (cells == filled_.size()) Fill();
  if (effort_.solutions == 0) effort_.nodesToFirst = effort_.nodes;
  // Only solutions are divided; the node counts keep the repeated work.
  effort_.solutions /= orders_;
  return effort_;
}

// Inline, as the search spends most of its time in these two.
inline bool PlainSolver::Fits(const game::PieceOrientation& orientation, int shiftColumn,
                              int shiftRow) const {
  for (const game::PieceCell& cell : orientation.cells) {
    const int c = shiftColumn + cell.offset.column;
    const int r = shiftRow + cell.offset.row;
    // This must come before the index: with 4 rows, column 0 row 4 would give tile 4, which is
    // column 1 row 0.
    if (c < 0 || c >= columns_ || r < 0 || r >= rows_) return false;
    const std::size_t tile = static_cast<std::size_t>(c * rows_ + r);
    if (filled_[tile] != 0) return false;
    if (animal_[tile] == Animal::Skunk && !cell.blocker) return false;
    if (animal_[tile] == Animal::Friendly && cell.blocker) return false;
  }
  return true;
}

inline void PlainSolver::Mark(const game::PieceOrientation& orientation, int shiftColumn,
                              int shiftRow, bool filled) {
  for (const game::PieceCell& cell : orientation.cells)
    filled_[static_cast<std::size_t>((shiftColumn + cell.offset.column) * rows_ + shiftRow +
                                     cell.offset.row)] = filled ? 1 : 0;
}

// The pieces' cells cover the board exactly, so a full board has every piece on it.
void PlainSolver::Fill() {
  ++effort_.nodes;
  // Some piece must cover this tile in any solution, so trying only placements on it misses none.
  const auto empty = std::find(filled_.begin(), filled_.end(), 0);
  if (empty == filled_.end()) {
    if (effort_.solutions++ == 0) effort_.nodesToFirst = effort_.nodes;
    return;
  }
  const int tile = static_cast<int>(empty - filled_.begin());
  // Tiles run down the columns: with 4 rows, tile 6 is column 1, row 2.
  const int column = tile / rows_;
  const int row = tile % rows_;
  for (Kind& kind : kinds_) {
    if (kind.unused == 0) continue;
    for (const game::PieceOrientation& orientation : kind.orientations) {
      for (const game::PieceCell& anchor : orientation.cells) {
        // Shifts the piece so that the anchor cell lands on the empty tile.
        const int shiftColumn = column - anchor.offset.column;
        const int shiftRow = row - anchor.offset.row;
        if (!Fits(orientation, shiftColumn, shiftRow)) continue;
        Mark(orientation, shiftColumn, shiftRow, true);
        // The count drops before the recursion, so deeper levels cannot use this piece again. Both
        // changes are undone afterwards, which also leaves the board empty for another CountAll.
        --kind.unused;
        Fill();
        ++kind.unused;
        Mark(orientation, shiftColumn, shiftRow, false);
      }
    }
  }
}

}  // namespace levels
