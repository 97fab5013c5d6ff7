#pragma once
// The puzzle's board as the solver's hint reads it, and the hint for the level in
// play: each piece in its slot or on the board, with its turn and the tile under
// each of its cells.

#include <optional>
#include <vector>

#include "game/puzzle/solver/level_hint.h"

namespace game {

class Brackenfold;
class GridPiece;
class PieceHandler;

// Taps the piece has been turned by since it left its template, 0 to 3.
[[nodiscard]] int QuarterTurnsOf(const GridPiece& piece);

// Every piece in the level's piece order. A piece being dragged is in no place yet
// and reads as in its slot.
[[nodiscard]] std::vector<BoardPiece> ReadBoard(const PieceHandler& pieces);

// The hint for the board as it lies; none when the level is solved, has no
// solution, or is not built.
[[nodiscard]] std::optional<PieceHint> HintForBoard(const Brackenfold& controller);

}  // namespace game
