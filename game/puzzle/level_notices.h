#pragma once
// What the puzzle leaves out when it builds a level, as sentences for the log: the
// level is built by its rules all the same, but a designer should hear of a level
// whose pieces or animals silently go missing.

#include <string>
#include <vector>

#include "game/puzzle/brackenfold_level_data.h"

namespace game {

class PieceTypeHandler;

// Pieces past the start slots, skunks and friendly animals on tiles the board does
// not have, blocked cells outside their piece (only with a table), and a board with
// a side of zero. Empty for a level that is built as it is written.
[[nodiscard]] std::vector<std::string> LevelNotices(const BrackenfoldLevelData& level,
                                                    const PieceTypeHandler* pieceTypes);

}  // namespace game
