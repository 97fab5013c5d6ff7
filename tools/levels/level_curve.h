#pragma once
// The difficulty curve in search effort: each level measured with plain
// backtracking, the levels grouped into difficulties of twelve, and the rules a
// rising curve keeps.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/puzzle/brackenfold_level_data.h"
#include "game/puzzle/piece_type_handler.h"
#include "tools/levels/plain_solver.h"

namespace levels {

inline constexpr int kLevelsPerDifficulty = 12;
// The least a difficulty's mean and median of nodes grow over the one before.
inline constexpr double kLeastStep = 1.5;

// None when the level is not one the game would play.
[[nodiscard]] std::optional<PlainEffort> MeasureLevel(const game::BrackenfoldLevelData& level,
                                                      std::span<const game::PieceType> table);

struct DifficultyEffort {
  double meanNodes = 0;
  double medianNodes = 0;
};

// Per difficulty, from levels in order, twelve at a time; a last group that is
// short is summed as it is.
[[nodiscard]] std::vector<DifficultyEffort> Summarise(std::span<const PlainEffort> levels);

// Empty when the curve rises as it should: every difficulty's mean and median at
// least kLeastStep times the one before; in each difficulty its last level above
// its first, and no level below half the one before it. Otherwise each rule
// broken, one a line.
[[nodiscard]] std::string CurveFaults(std::span<const PlainEffort> levels);

}  // namespace levels
