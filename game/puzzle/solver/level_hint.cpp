/*
 * Works out hints by comparing the board with solutions gathered once at creation. Each piece is
 * given a kind shared by its look-alikes, and each placement becomes a sorted list of tiles and
 * blocker flags, so comparing pieces comes down to comparing kinds and lists. A request picks the
 * closest stored solution, then a piece that does not fit it, and last the turn that lays this
 * piece over a free place of its kind. Requests change nothing stored.
 */
#include "game/puzzle/solver/level_hint.h"

#include <algorithm>

namespace game {
namespace {

// Each piece's orientations as sorted cells: two pieces with the same list look
// alike however they are turned.
std::vector<std::vector<PieceCell>> LooksOf(const PackingPiece& piece) {
  std::vector<std::vector<PieceCell>> looks;
  for (const PieceOrientation& orientation : Orientations(piece, /*allowFlips=*/false))
    looks.push_back(CanonicalCells(orientation));
  // Sorting removes the influence of the start orientation, so the same shape entered in another
  // turn gives an equal list.
  std::sort(looks.begin(), looks.end());
  return looks;
}

// The piece's cells after the game's quarter turns, shifted so that the smallest
// column and row are 0; the cells keep their order.
std::vector<CellOffset> Turned(const PackingPiece& piece, int quarterTurns) {
  std::vector<CellOffset> cells;
  for (const PieceCell& cell : piece.cells) {
    CellOffset at = cell.offset;
    // One turn takes (column, row) to (row, -column): (1, 0) becomes (0, -1), then (-1, 0), then
    // (0, 1).
    for (int t = 0; t < quarterTurns; ++t) at = {at.row, -at.column};
    cells.push_back(at);
  }
  const auto [minColumn, maxColumn] = std::minmax_element(
      cells.begin(), cells.end(), [](auto a, auto b) { return a.column < b.column; });
  const auto [minRow, maxRow] =
      std::minmax_element(cells.begin(), cells.end(), [](auto a, auto b) { return a.row < b.row; });
  // The corner is copied out because both iterators point into the cells that the next loop
  // changes.
  const CellOffset corner{minColumn->column, minRow->row};
  for (CellOffset& at : cells) at = {at.column - corner.column, at.row - corner.row};
  return cells;
}

}  // namespace

std::optional<LevelHinter> LevelHinter::Create(const PackingProblem& problem, std::string& error) {
  std::optional<LevelSolver> solver = LevelSolver::Create(problem, error);
  if (!solver) return std::nullopt;
  LevelHinter hinter;
  hinter.problem_ = problem;
  std::vector<std::vector<std::vector<PieceCell>>> looks;
  for (std::size_t i = 0; i < problem.pieces.size(); ++i) {
    looks.push_back(LooksOf(problem.pieces[i]));
    // The list just added is part of the search, so a match is certain. Pieces with looks A, B, A
    // get the kinds 0, 1, 0.
    const auto same = std::find(looks.begin(), looks.end(), looks.back());
    hinter.kindOf_.push_back(static_cast<int>(same - looks.begin()));
  }
  // The problem and the kinds must be in place by now, as the callback reads both. It returns
  // false once the last permitted solution is stored, which stops the search.
  solver->EnumerateSolutions([&hinter](const Solution& solution) {
    std::vector<Target> targets;
    for (const PiecePlacement& placement : solution)
      targets.push_back({hinter.kindOf_[static_cast<std::size_t>(placement.piece)],
                         hinter.CoverOf(placement.piece, placement.tiles)});
    hinter.solutions_.push_back(std::move(targets));
    return hinter.solutions_.size() < kMaxSolutions;
  });
  return hinter;
}

// An empty cover means the piece does not lie wholly on the board or the number of tiles is wrong.
LevelHinter::Cover LevelHinter::CoverOf(int piece, std::span<const std::int32_t> tiles) const {
  const std::vector<PieceCell>& cells = problem_.pieces[static_cast<std::size_t>(piece)].cells;
  if (tiles.size() != cells.size()) return {};
  Cover cover;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (tiles[i] < 0 || tiles[i] >= problem_.TileCount()) return {};
    // Doubling the tile leaves the lowest bit for the blocker: tile 5 gives 10 without one and 11
    // with one.
    cover.push_back(std::int64_t{tiles[i]} * 2 + (cells[i].blocker ? 1 : 0));
  }
  std::sort(cover.begin(), cover.end());
  return cover;
}

std::vector<int> LevelHinter::Agreement(std::span<const BoardPiece> board,
                                        const std::vector<Target>& solution) const {
  std::vector<int> agreeing(board.size(), -1);
  std::vector<bool> taken(solution.size(), false);
  for (std::size_t i = 0; i < board.size(); ++i) {
    if (!board[i].onBoard) continue;
    const Cover cover = CoverOf(static_cast<int>(i), board[i].tiles);
    if (cover.empty()) continue;
    for (std::size_t j = 0; j < solution.size(); ++j) {
      if (taken[j] || solution[j].kind != kindOf_[i] || solution[j].cover != cover) continue;
      // A placement is used up by the first piece that matches it, so two look-alikes cannot both
      // count for the same one.
      taken[j] = true;
      agreeing[i] = static_cast<int>(j);
      break;
    }
  }
  return agreeing;
}

std::optional<PieceHint> LevelHinter::HintFor(std::span<const BoardPiece> board) const {
  if (board.size() != problem_.pieces.size() || solutions_.empty()) return std::nullopt;
  std::size_t best = 0;
  std::vector<int> agreeing;
  // Starting below zero lets the first solution be chosen even when nothing agrees; on a tie the
  // earlier solution stays.
  long bestCount = -1;
  for (std::size_t s = 0; s < solutions_.size(); ++s) {
    std::vector<int> agreement = Agreement(board, solutions_[s]);
    const long count =
        std::count_if(agreement.begin(), agreement.end(), [](int j) { return j >= 0; });
    if (count <= bestCount) continue;
    best = s;
    bestCount = count;
    agreeing = std::move(agreement);
  }
  const auto lies = [&board](std::size_t i) { return board[i].onBoard; };
  std::vector<std::size_t> order(board.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // A piece that lies wrong is moved before one is taken from its slot.
  std::stable_partition(order.begin(), order.end(), lies);
  // After the partition the front piece lies on the board if any does, so this one test tells a
  // board with only wrong pieces from an empty one.
  if (bestCount == 0 && !order.empty() && lies(order.front()))
    return PieceHint{PieceHint::Action::Lift, static_cast<int>(order.front()), 0, 0, {}};

  const std::vector<Target>& solution = solutions_[best];
  std::vector<bool> taken(solution.size(), false);
  for (const int j : agreeing)
    if (j >= 0) taken[static_cast<std::size_t>(j)] = true;
  // A solution holds every piece once, so a piece that does not agree still finds a free target of
  // its kind.
  for (const std::size_t piece : order) {
    if (agreeing[piece] >= 0) continue;
    for (std::size_t j = 0; j < solution.size(); ++j) {
      if (taken[j] || solution[j].kind != kindOf_[piece]) continue;
      return PlaceHint(static_cast<int>(piece), board[piece], solution[j].cover);
    }
  }
  return std::nullopt;
}

std::optional<PieceHint> LevelHinter::PlaceHint(int piece, const BoardPiece& now,
                                                const Cover& target) const {
  const PackingPiece& shape = problem_.pieces[static_cast<std::size_t>(piece)];
  const int rows = problem_.rows;
  // The smallest column and row are taken separately, so the corner may be a tile the piece leaves
  // open; Turned measures its cells from the same kind of corner. With 4 rows, tile 9 is column 2,
  // row 1.
  int cornerColumn = problem_.columns;
  int cornerRow = rows;
  for (const std::int64_t cell : target) {
    const auto tile = static_cast<int>(cell / 2);
    cornerColumn = std::min(cornerColumn, tile / rows);
    cornerRow = std::min(cornerRow, tile % rows);
  }
  // The fewest taps from its turn now that lay it over the target.
  for (int taps = 0; taps < 4; ++taps) {
    const int turns = (now.quarterTurns + taps) % 4;
    std::vector<std::int32_t> tiles;
    for (const CellOffset at : Turned(shape, turns)) {
      const int column = cornerColumn + at.column;
      const int row = cornerRow + at.row;
      // Without this stop, row 4 of column 0 on a board of 4 rows would pass for row 0 of column
      // 1. Stopping leaves too few tiles, which gives an empty cover and no match.
      if (column >= problem_.columns || row >= rows) break;
      tiles.push_back(column * rows + row);
    }
    // CoverOf sorts its own list, so the tiles handed out in the hint are still in cell order.
    if (CoverOf(piece, tiles) == target)
      return PieceHint{PieceHint::Action::Place, piece, turns, taps, std::move(tiles)};
  }
  return std::nullopt;
}

}  // namespace game
