#pragma once
// The piece kinds, one row each, and the cell layouts of their shapes, in tile
// steps and in the order of a piece's cells (the order the piece-type table's
// blocked cells refer to). Cells lie one tile size apart, so that a snapped piece
// puts each cell on a tile. The five-cell shape is chiral: its mirror image
// differs from each of its quarter turns, which is why the mirrored shape is a
// type of its own.

#include <array>
#include <compare>
#include <span>

#include "game/puzzle/piece_type_handler.h"

namespace game {

struct CellOffset {
  int column = 0;  // along x
  int row = 0;     // along z
  auto operator<=>(const CellOffset&) const = default;
};

namespace detail {
inline constexpr std::array<CellOffset, 2> kDouble{{{0, 0}, {1, 0}}};
inline constexpr std::array<CellOffset, 3> kTriple{{{0, 0}, {1, 0}, {0, 1}}};
inline constexpr std::array<CellOffset, 5> kQuintuple{{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}};
inline constexpr std::array<CellOffset, 5> kQuintupleMirrored{
    {{0, 0}, {-1, 0}, {0, 1}, {-1, 1}, {0, 2}}};
}  // namespace detail

// One row per piece kind: the value the piece-type table names it by, the name
// the state dump shows, its template's catalog key, and its cells.
struct PieceKind {
  PieceTypes type;
  const char* name;
  const char* templateKey;
  std::span<const CellOffset> cells;
};

inline constexpr std::array<PieceKind, 4> kPieceKinds{{
    {PieceTypes::Double, "Double", "Puzzle/Piece/Double", detail::kDouble},
    {PieceTypes::Triple, "Triple", "Puzzle/Piece/Triple", detail::kTriple},
    {PieceTypes::Quintuple, "Quintuple", "Puzzle/Piece/Quintuple", detail::kQuintuple},
    {PieceTypes::QuintupleMirrored, "QuintupleMirrored", "Puzzle/Piece/QuintupleMirrored",
     detail::kQuintupleMirrored},
}};

// The row of a kind; none for a value outside the table.
[[nodiscard]] constexpr const PieceKind* FindPieceKind(PieceTypes type) {
  for (const PieceKind& kind : kPieceKinds) {
    if (kind.type == type) return &kind;
  }
  return nullptr;
}

[[nodiscard]] constexpr std::span<const CellOffset> PieceCells(PieceTypes type) {
  const PieceKind* kind = FindPieceKind(type);
  return kind ? kind->cells : std::span<const CellOffset>{};
}

}  // namespace game
