/*
 * The walking rule of test-play, as plain functions over the board's fields that change nothing.
 * Tiles are numbered along the columns of a row, then row by row; StepKitten finds the neighbour,
 * checks what stands in the way and returns an outcome with the tile the kitten ends on.
 */
#include "game/creator/kitten_walk.h"

#include <algorithm>

namespace game {
namespace {

bool Contains(const std::vector<std::int32_t>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

WalkDirection Opposite(WalkDirection direction) {
  // Needs opposite directions to have values two apart: 3 becomes 5 % 4 = 1.
  return static_cast<WalkDirection>((static_cast<int>(direction) + 2) % 4);
}

// A fence on `tile` facing `direction`.
bool FenceOn(const BoardFields& board, int tile, WalkDirection direction) {
  return std::any_of(board.fenceData.begin(), board.fenceData.end(), [&](const FenceData& f) {
    return f.fencePos == tile && f.fenceRotation == static_cast<int>(direction);
  });
}

}  // namespace

std::optional<int> NeighbourTile(int rows, int columns, int tile, WalkDirection direction) {
  // Checked before the division below, which would fail with zero columns.
  if (rows < 1 || columns < 1 || tile < 0 || tile >= rows * columns) return std::nullopt;
  int row = tile / columns;
  int column = tile % columns;
  switch (direction) {
    case WalkDirection::Up:
      ++column;
      break;
    case WalkDirection::Right:
      ++row;
      break;
    case WalkDirection::Down:
      --column;
      break;
    case WalkDirection::Left:
      --row;
      break;
  }
  // Row and column are checked separately because the tile number alone would wrap: with 5
  // columns, Up from tile 4 gives column 5, which would otherwise become tile 5 in the next row.
  if (row < 0 || row >= rows || column < 0 || column >= columns) return std::nullopt;
  return row * columns + column;
}

std::optional<WalkDirection> DirectionBetween(int rows, int columns, int from, int to) {
  for (WalkDirection d :
       {WalkDirection::Up, WalkDirection::Right, WalkDirection::Down, WalkDirection::Left}) {
    // An empty result equals no tile number, so a direction off the board is passed over.
    if (NeighbourTile(rows, columns, from, d) == to) return d;
  }
  return std::nullopt;
}

WalkStep StepKitten(const BoardFields& board, int from, WalkDirection direction) {
  const std::optional<int> to = NeighbourTile(board.rows, board.columns, from, direction);
  if (!to) return {WalkStep::Outcome::OffBoard, from};
  // A fence between two tiles may belong to either: one on tile 13 facing Right also stops a step
  // Left from 18 to 13 on a board with 5 columns.
  if (FenceOn(board, from, direction) || FenceOn(board, *to, Opposite(direction)))
    return {WalkStep::Outcome::Fenced, from};
  // Tested before the win, so a tile in both lists counts as blocked.
  if (Contains(board.blockedTiles, *to)) return {WalkStep::Outcome::Blocked, from};
  if (Contains(board.winTiles, *to)) return {WalkStep::Outcome::Won, *to};
  return {WalkStep::Outcome::Moved, *to};
}

std::string DescribeStep(const WalkStep& step) {
  switch (step.outcome) {
    case WalkStep::Outcome::Moved:
      return "The kitten walks to tile " + std::to_string(step.tile) + ".";
    case WalkStep::Outcome::Won:
      return "The kitten reached the win tile " + std::to_string(step.tile) + ": the try is over.";
    case WalkStep::Outcome::OffBoard:
      return "The board ends there.";
    case WalkStep::Outcome::Blocked:
      return "That tile is blocked.";
    case WalkStep::Outcome::Fenced:
      return "A fence is in the way.";
  }
  return {};
}

}  // namespace game
