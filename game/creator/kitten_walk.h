#pragma once
// The test-play walking rule of the level creator: the kitten steps one tile at
// a time. A step off the board, onto a blocked tile or across a fence is refused;
// a step onto a win tile ends the try.
//
// Directions are the board's as the creator's camera shows it: up is the next
// column (+z), right the next row (+x). A fence stands on one edge of its tile:
// rotation 0 the up edge, 1 right, 2 down, 3 left (the fence model turned that
// many quarter turns to the right), and it stops a step across that edge either way.

#include <optional>
#include <string>

#include "game/creator/tumblewick_records.h"

namespace game {

// In the order of the fence rotations that face them.
enum class WalkDirection { Up, Right, Down, Left };

// The tile one step from `tile` in `direction` on a rows x columns board, or none
// off its edge.
[[nodiscard]] std::optional<int> NeighbourTile(int rows, int columns, int tile,
                                               WalkDirection direction);
// The direction from `from` to `to` when they are neighbours.
[[nodiscard]] std::optional<WalkDirection> DirectionBetween(int rows, int columns, int from,
                                                            int to);

struct WalkStep {
  enum class Outcome { Moved, Won, OffBoard, Blocked, Fenced } outcome;
  int tile = 0;  // where the kitten stands after the step
  [[nodiscard]] bool Moved() const { return outcome == Outcome::Moved || outcome == Outcome::Won; }
};

// One step of the kitten on `from` over the board of the fields.
[[nodiscard]] WalkStep StepKitten(const BoardFields& board, int from, WalkDirection direction);

// A line for the designer: "The kitten walks to tile 4.", "A fence is in the way." ...
[[nodiscard]] std::string DescribeStep(const WalkStep& step);

}  // namespace game
