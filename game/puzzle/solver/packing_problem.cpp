/*
 * Turns a level record into a packing problem, checks whether a problem is fit to solve, and lists
 * the ways a piece can lie. FromLevel checks the record, builds the pieces through PieceOf and
 * shares AnimalFault with Fault. The two checks differ in reach: FromLevel lets a board of more
 * than kMaxTiles tiles through, and Fault reports it. Orientations uses CanonicalCells to tell
 * whether two turns look the same.
 */
#include "game/puzzle/solver/packing_problem.h"

#include <algorithm>

#include "game/puzzle/start_slots.h"

namespace game {
namespace {

// The board problems a level and a hand-made packing share. Levels hold a few
// animals, so pairs are compared rather than a board of flags kept.
std::string AnimalFault(int tileCount, std::span<const std::int32_t> skunks,
                        std::span<const std::int32_t> friendlies) {
  // Joins both lists under one index, skunks first, so the pair loop below also catches a skunk
  // and a friendly animal on one tile.
  auto at = [&](std::size_t i) {
    return i < skunks.size() ? skunks[i] : friendlies[i - skunks.size()];
  };
  const std::size_t animals = skunks.size() + friendlies.size();
  for (std::size_t i = 0; i < animals; ++i) {
    const std::int32_t tile = at(i);
    // BuildPlacements turns a tile id into a bit shift, so an id off the board must stop here.
    if (tile < 0 || tile >= tileCount)
      return std::string("a ") + (i < skunks.size() ? "skunk" : "friendly animal") +
             " stands on tile " + std::to_string(tile) + ", off the board of " +
             std::to_string(tileCount) + " tiles";
    for (std::size_t j = 0; j < i; ++j)
      if (at(j) == tile) return "tile " + std::to_string(tile) + " holds two animals";
  }
  return {};
}

}  // namespace

int PackingProblem::CellCount() const {
  int count = 0;
  for (const PackingPiece& piece : pieces) count += static_cast<int>(piece.cells.size());
  return count;
}

int PackingProblem::BlockerCount() const {
  int count = 0;
  for (const PackingPiece& piece : pieces)
    count += static_cast<int>(std::count_if(piece.cells.begin(), piece.cells.end(),
                                            [](const PieceCell& c) { return c.blocker; }));
  return count;
}

std::string PackingProblem::Fault() const {
  if (columns <= 0 || rows <= 0) return "the board has no tiles";
  // Each side is tested before the product, so huge sides cannot overflow int in TileCount().
  if (columns > kMaxTiles || rows > kMaxTiles || TileCount() > kMaxTiles)
    return "the board has " + std::to_string(columns) + " x " + std::to_string(rows) +
           " tiles, more than " + std::to_string(kMaxTiles);
  // The solver keeps the remaining pieces as bits of a 32-bit mask.
  if (pieces.size() > static_cast<std::size_t>(kMaxPieces))
    return std::to_string(pieces.size()) + " pieces, more than " + std::to_string(kMaxPieces);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::vector<PieceCell>& cells = pieces[i].cells;
    // A piece without cells would have an empty mask and so no lowest bit to sort it by. The upper
    // bound also keeps the pair loop below short.
    if (cells.empty() || cells.size() > static_cast<std::size_t>(kMaxTiles))
      return "piece " + std::to_string(i) + " has " + std::to_string(cells.size()) + " cells";
    // Only offsets are compared, so a plain cell and a blocker in one place are a fault too.
    // SameForm relies on distinct cells.
    for (std::size_t a = 0; a < cells.size(); ++a)
      for (std::size_t b = a + 1; b < cells.size(); ++b)
        if (cells[a].offset == cells[b].offset)
          return "piece " + std::to_string(i) + " has two cells in one place";
  }
  return AnimalFault(TileCount(), skunkTiles, friendlyTiles);
}

PackingPiece PieceOf(const PieceType& type) {
  PackingPiece piece;
  piece.cells.reserve(PieceCells(type.type).size());
  for (const CellOffset offset : PieceCells(type.type)) piece.cells.push_back({offset, false});
  // Indices count in the shape's cell order, so the cells must be in place first; a repeated index
  // changes nothing.
  for (const std::int32_t index : type.blockedParts)
    if (index >= 0 && static_cast<std::size_t>(index) < piece.cells.size())
      piece.cells[static_cast<std::size_t>(index)].blocker = true;
  return piece;
}

std::optional<PackingProblem> PackingProblem::FromLevel(const BrackenfoldLevelData& level,
                                                        std::span<const PieceType> table,
                                                        LevelError& error) {
  // Cleared on entry, which leaves Malformed with an empty reason after success: tell failure by
  // the empty result, not by the fault value.
  error = {};
  auto fail = [&error](LevelFault fault, std::string reason) {
    error = {fault, std::move(reason)};
    return std::nullopt;
  };
  if (level.gridSize.x <= 0 || level.gridSize.y <= 0)
    return fail(LevelFault::Malformed, "the board has no tiles");
  PackingProblem problem;
  problem.columns = level.gridSize.x;
  problem.rows = level.gridSize.y;
  problem.pieces.reserve(level.pieceTypes.size());
  for (std::size_t i = 0; i < level.pieceTypes.size(); ++i) {
    const std::int32_t index = level.pieceTypes[i];
    if (index < 0 || static_cast<std::size_t>(index) >= table.size())
      return fail(LevelFault::Malformed, "piece " + std::to_string(i) + " names piece type " +
                                             std::to_string(index) + ", the table has " +
                                             std::to_string(table.size()) + " entries");
    problem.pieces.push_back(PieceOf(table[static_cast<std::size_t>(index)]));
  }
  // Side and tile products stay far inside int: the record caps a side at 32.
  if (std::string fault =
          AnimalFault(problem.TileCount(), level.skunkPositions, level.friendlyPositions);
      !fault.empty())
    return fail(LevelFault::Malformed, fault);
  // Tested last, so a level that is also malformed is reported as Malformed.
  if (level.pieceTypes.size() > static_cast<std::size_t>(kStartSlotCount))
    return fail(LevelFault::TooManyPieces, std::to_string(level.pieceTypes.size()) +
                                               " pieces, the puzzle has " +
                                               std::to_string(kStartSlotCount) + " start slots");
  problem.skunkTiles = level.skunkPositions;
  problem.friendlyTiles = level.friendlyPositions;
  return problem;
}

std::vector<PieceOrientation> Orientations(const PackingPiece& piece, bool allowFlips) {
  std::vector<PieceOrientation> result;
  if (piece.cells.empty()) return result;
  const int images = allowFlips ? 8 : 4;
  result.reserve(static_cast<std::size_t>(images));
  std::vector<std::vector<PieceCell>> seen;
  seen.reserve(static_cast<std::size_t>(images));
  for (int mirror = 0; mirror < (allowFlips ? 2 : 1); ++mirror) {
    for (int turns = 0; turns < 4; ++turns) {
      PieceOrientation orientation{turns, mirror == 1, piece.cells};
      // Mirroring comes before the turns. One turn takes cells (0,0) and (1,0) to (0,0) and
      // (0,-1); the shift by the smallest row, -1, then gives (0,1) and (0,0).
      for (PieceCell& cell : orientation.cells) {
        if (mirror == 1) cell.offset.column = -cell.offset.column;
        for (int t = 0; t < turns; ++t) cell.offset = {cell.offset.row, -cell.offset.column};
      }
      int minColumn = orientation.cells.front().offset.column;
      int minRow = orientation.cells.front().offset.row;
      for (const PieceCell& cell : orientation.cells) {
        minColumn = std::min(minColumn, cell.offset.column);
        minRow = std::min(minRow, cell.offset.row);
      }
      for (PieceCell& cell : orientation.cells)
        cell.offset = {cell.offset.column - minColumn, cell.offset.row - minRow};
      // Sorting a copy leaves the result in the piece's cell order. Two plain cells in a row give
      // two orientations, since two turns only swap them; with one of them a blocker, all four
      // stay.
      std::vector<PieceCell> canonical = CanonicalCells(orientation);
      if (std::find(seen.begin(), seen.end(), canonical) != seen.end()) continue;
      seen.push_back(std::move(canonical));
      result.push_back(std::move(orientation));
    }
  }
  return result;
}

std::vector<PieceCell> CanonicalCells(const PieceOrientation& orientation) {
  std::vector<PieceCell> cells = orientation.cells;
  // Sorts by offset, then plain before blocker, following PieceCell's defaulted comparison.
  std::sort(cells.begin(), cells.end());
  return cells;
}

}  // namespace game
