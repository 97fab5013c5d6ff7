#pragma once
// The cell layouts of the four piece shapes, in tile steps and in the order of a
// piece's cells (the order the piece-type table's blocked cells refer to). Cells
// lie one tile size apart, so that a snapped piece puts each cell on a tile. The
// five-cell shape is chiral: its mirror image differs from each of its quarter
// turns, which is why the mirrored shape is a type of its own.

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

[[nodiscard]] constexpr std::span<const CellOffset> PieceCells(PieceTypes type) {
  switch (type) {
    case PieceTypes::Double:
      return detail::kDouble;
    case PieceTypes::Triple:
      return detail::kTriple;
    case PieceTypes::Quintuple:
      return detail::kQuintuple;
    case PieceTypes::QuintupleMirrored:
      return detail::kQuintupleMirrored;
  }
  return {};
}

}  // namespace game
