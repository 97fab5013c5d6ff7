#pragma once
// Makes candidate levels to a difficulty target: a board, a number of pieces and
// animals, and at most so many solutions. It lays the pieces out at random, puts
// skunks under blocker cells of that layout, then friendly animals on its plain
// cells where other layouts would land a blocker, each cutting the most solutions.
// A level is kept when its solutions and its search effort are within the target.

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/puzzle/brackenfold_level_data.h"
#include "game/puzzle/piece_type_handler.h"

namespace levels {

struct LevelTarget {
  game::GridSize board;
  int pieces = 0;
  int skunks = 0;
  int friendlies = 0;
  std::uint64_t maxSolutions = 1;
  std::vector<std::int32_t> entries;  // the piece-type entries the pieces may use
  // The search effort the level must take: the nodes of plain backtracking
  // (PlainSolver) until every solution is found.
  std::uint64_t leastNodes = 0;
  std::uint64_t mostNodes = std::numeric_limits<std::uint64_t>::max();
};

struct GeneratedLevel {
  game::BrackenfoldLevelData level;
  std::uint64_t solutions = 0;
  std::uint64_t nodes = 0;  // of the count
  std::uint64_t seed = 0;   // the seed that gave it
};

// Empty when the target can be aimed at, otherwise what is wrong with it.
[[nodiscard]] std::string TargetFault(const LevelTarget& target,
                                      std::span<const game::PieceType> table);

// Tries the seeds seed, seed + 1, ... until one gives a level that meets the
// target, at most attempts of them. None and the reason when the target is
// faulty or no seed met it.
[[nodiscard]] std::optional<GeneratedLevel> GenerateLevel(const LevelTarget& target,
                                                          std::span<const game::PieceType> table,
                                                          std::uint64_t seed, int attempts,
                                                          std::string& error);

// True when every friendly animal of the level stands where, without it, some
// solution would put a blocker cell.
[[nodiscard]] bool FriendliesAreNeeded(const game::BrackenfoldLevelData& level,
                                       std::span<const game::PieceType> table);

}  // namespace levels
