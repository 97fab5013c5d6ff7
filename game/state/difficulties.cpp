/*
 * Turns a difficulty index into a name or a table row; an index outside the table is named
 * "Unknown" but clamped for the row.
 */
#include "game/state/difficulties.h"

#include <algorithm>
#include <cstddef>

namespace game {

const char* DifficultyName(int difficulty) {
  return difficulty >= 0 && difficulty < kDifficultyCount
             ? kDifficulties[static_cast<std::size_t>(difficulty)].name
             : "Unknown";
}

const Difficulty& ClampedDifficulty(int difficulty) {
  return kDifficulties[static_cast<std::size_t>(std::clamp(difficulty, 0, kDifficultyCount - 1))];
}

}  // namespace game
