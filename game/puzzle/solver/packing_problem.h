#pragma once
// What the level solver works on: a board of columns x rows, the pieces as cell
// layouts with their blocker cells, and the tiles the animals stand on. Made from
// a level record and the piece-type table, or by hand for other packings.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/puzzle/brackenfold_level_data.h"
#include "game/puzzle/piece_shapes.h"
#include "game/puzzle/piece_type_handler.h"

namespace game {

struct PieceCell {
  CellOffset offset;
  bool blocker = false;
  auto operator<=>(const PieceCell&) const = default;
};

struct PackingPiece {
  std::vector<PieceCell> cells;  // in the piece's cell order
};

// One way to lay a piece down: turned (and, for free pieces, mirrored first), then
// shifted so that its smallest column and row are 0. Cells keep the piece's order.
struct PieceOrientation {
  int quarterTurns = 0;
  bool mirrored = false;
  std::vector<PieceCell> cells;
};

// Why a level record cannot be handed to the solver as it stands.
enum class LevelFault { Malformed, TooManyPieces };

struct LevelError {
  LevelFault fault = LevelFault::Malformed;
  std::string reason;
};

struct PackingProblem {
  int columns = 0;  // along x
  int rows = 0;     // along z; tile id = column * rows + row
  std::vector<PackingPiece> pieces;
  std::vector<std::int32_t> skunkTiles;
  std::vector<std::int32_t> friendlyTiles;
  // Free pieces that may also be turned over, as in classic polyomino packing.
  // The game never flips a piece.
  bool allowFlips = false;

  // One 64-bit mask per placement.
  static constexpr int kMaxTiles = 64;
  static constexpr int kMaxPieces = 32;

  [[nodiscard]] int TileCount() const { return columns * rows; }
  [[nodiscard]] int CellCount() const;
  [[nodiscard]] int BlockerCount() const;
  // Empty when the solver can take the problem, otherwise the reason.
  [[nodiscard]] std::string Fault() const;

  // The level as the game would play it. A level the game would play differently
  // from what its text says (a piece index outside the table, an animal off the
  // board, two animals on one tile, a board without tiles) is malformed; more
  // pieces than start slots is its own fault. Blocked-cell indices outside a
  // piece's cells are skipped, as the pieces skip them.
  [[nodiscard]] static std::optional<PackingProblem> FromLevel(const BrackenfoldLevelData& level,
                                                               std::span<const PieceType> table,
                                                               LevelError& error);
};

// The piece of a piece-type entry, with the shape's cells in order.
[[nodiscard]] PackingPiece PieceOf(const PieceType& type);

// The distinct orientations of a piece. A quarter turn is the game's: +90 degrees
// about world up, which takes a cell at (column, row) to (row, -column). Mirror
// images follow when flips are allowed. Orientations that put the same cells with
// the same blockers in place are listed once, under the fewest turns.
[[nodiscard]] std::vector<PieceOrientation> Orientations(const PackingPiece& piece,
                                                         bool allowFlips);

// An orientation's cells sorted, so that two orientations compare equal when they
// cover the same cells with the same blockers.
[[nodiscard]] std::vector<PieceCell> CanonicalCells(const PieceOrientation& orientation);

}  // namespace game
