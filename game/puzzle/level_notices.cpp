/*
 * Compares a level with the board, the start slots and the piece table, and words each mismatch as
 * a sentence. LevelNotices collects them in a fixed order, and its helpers append to the same list
 * only when they find something. Nothing in the level is changed.
 */
#include "game/puzzle/level_notices.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <span>

#include "game/puzzle/piece_shapes.h"
#include "game/puzzle/piece_type_handler.h"
#include "game/puzzle/start_slots.h"

namespace game {
namespace {

std::string Listed(std::span<const std::int32_t> values) {
  std::string text;
  for (const std::int32_t value : values)
    text += (text.empty() ? "" : ", ") + std::to_string(value);
  return text;
}

std::string Board(const GridSize& size) {
  return std::to_string(size.x) + " x " + std::to_string(size.y);
}

void AnimalsOffTheBoard(const BrackenfoldLevelData& level, std::span<const std::int32_t> tiles,
                        const char* kind, std::vector<std::string>& notices) {
  // Tile ids run from 0 to the tile count less one: a 4 x 3 board has ids 0 to 11, so 12 is
  // reported. With a side of zero the count is 0 and each animal listed is off the board.
  const std::int32_t tileCount = level.gridSize.x * level.gridSize.y;
  std::vector<std::int32_t> off;
  std::copy_if(tiles.begin(), tiles.end(), std::back_inserter(off),
               [tileCount](std::int32_t id) { return id < 0 || id >= tileCount; });
  if (off.empty()) return;
  notices.push_back(std::string(kind) + (off.size() == 1 ? " on tile " : " on tiles ") +
                    Listed(off) + ", which a " + Board(level.gridSize) +
                    " board does not have, are left out");
}

// One line per piece type, however many of the level's pieces use it.
void BlockedCellsOutsideTheirPiece(const BrackenfoldLevelData& level, const PieceTypeHandler& table,
                                   std::vector<std::string>& notices) {
  // An ordered map, so the notices come out by rising type index and the pieces within one by
  // rising position.
  std::map<std::int32_t, std::vector<std::int32_t>> piecesOfType;
  // Pieces past the start slots are left out of the level and have their own notice, so their
  // types are not looked at here.
  const std::size_t placed =
      std::min(level.pieceTypes.size(), static_cast<std::size_t>(kStartSlotCount));
  for (std::size_t i = 0; i < placed; ++i) {
    const std::int32_t k = level.pieceTypes[i];
    // An index past the table has its own warning where the piece is spawned.
    if (k >= 0 && static_cast<std::size_t>(k) < table.types.size())
      piecesOfType[k].push_back(static_cast<std::int32_t>(i));
  }
  for (const auto& [k, pieces] : piecesOfType) {
    // The index is in range, because only indices checked against the table became keys.
    const PieceType& type = table.types[static_cast<std::size_t>(k)];
    const auto cells = static_cast<std::int32_t>(PieceCells(type.type).size());
    std::vector<std::int32_t> outside;
    // A blocked index counts from 0 within the piece: for a piece of 3 cells, 0 to 2 are fine, and
    // 3 or -1 is listed.
    std::copy_if(type.blockedParts.begin(), type.blockedParts.end(), std::back_inserter(outside),
                 [cells](std::int32_t index) { return index < 0 || index >= cells; });
    if (outside.empty()) continue;
    notices.push_back(
        "piece type " + std::to_string(k) + (pieces.size() == 1 ? " (piece " : " (pieces ") +
        Listed(pieces) + ") marks " + (outside.size() == 1 ? "cell " : "cells ") + Listed(outside) +
        " as blocked, which its " + std::to_string(cells) + " cells do not include; " +
        (outside.size() == 1 ? "it stays" : "they stay") + " plain");
  }
}

}  // namespace

std::vector<std::string> LevelNotices(const BrackenfoldLevelData& level,
                                      const PieceTypeHandler* pieceTypes) {
  std::vector<std::string> notices;
  // Only a side of exactly zero is reported here.
  if (level.gridSize.x == 0 || level.gridSize.y == 0)
    notices.push_back("the board is " + Board(level.gridSize) + " tiles, so it has none");
  if (level.pieceTypes.size() > static_cast<std::size_t>(kStartSlotCount)) {
    // The subtraction cannot wrap below zero, since the condition above has ensured that there are
    // more pieces than slots.
    const std::size_t extra = level.pieceTypes.size() - static_cast<std::size_t>(kStartSlotCount);
    notices.push_back("it lists " + std::to_string(level.pieceTypes.size()) + " pieces for " +
                      std::to_string(kStartSlotCount) + " start slots; the last " +
                      std::to_string(extra) + (extra == 1 ? " is" : " are") + " left out");
  }
  AnimalsOffTheBoard(level, level.skunkPositions, "skunks", notices);
  AnimalsOffTheBoard(level, level.friendlyPositions, "friendly animals", notices);
  // Without a table the cell count of a type is unknown, so this check is skipped and the others
  // still stand.
  if (pieceTypes) BlockedCellsOutsideTheirPiece(level, *pieceTypes, notices);
  return notices;
}

}  // namespace game
