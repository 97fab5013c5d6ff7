#include "tools/levels/level_plan.h"

#include <algorithm>
#include <cmath>

#include "tools/levels/level_curve.h"

namespace levels {
namespace {

// Piece-type entries in the order a child meets them: dominoes and L-trominoes
// first, the five-cell piece near the end of Starter, its mirror image and a
// two-cloud tromino in Junior, other tromino clouds in Expert, clouds on the
// five-cell pieces' tails, also two at once, in Master, and two clouds on the
// square of the five-cell pieces in Wizard.
enum Pool { kFirstPieces, kFiveCells, kMirrored, kMoreTriples, kTails, kSquareClouds };

std::vector<std::int32_t> EntriesOf(Pool pool) {
  static const std::vector<std::vector<std::int32_t>> kAdded = {
      {0, 1, 2, 3, 6}, {4, 8}, {5, 9, 7}, {10, 15}, {11, 12, 13, 14}, {16, 17},
  };
  std::vector<std::int32_t> entries;
  for (int p = 0; p <= pool; ++p) entries.insert(entries.end(), kAdded[p].begin(), kAdded[p].end());
  std::sort(entries.begin(), entries.end());
  return entries;
}

struct Row {
  int columns;
  int rows;
  int pieces;
  int skunks;
  int friendlies;
  std::uint64_t maxSolutions;
  Pool pool;
};

// Board area, pieces, skunks and friendly animals never fall from one level to
// the next; the allowed solutions fall to exactly one from Master on. Plain
// backtracking fills a board column by column, so an upright board (more rows
// than columns) takes it more work than the same board lying wide: Expert and
// Master lie wide to stay near their aims, Wizard ends upright to reach its own.
constexpr std::array<Row, kPlannedLevels> kPlan = {{
    // Starter
    {3, 2, 2, 1, 0, 4, kFirstPieces},
    {4, 2, 3, 1, 0, 4, kFirstPieces},
    {3, 3, 4, 1, 1, 4, kFirstPieces},
    {3, 3, 4, 2, 1, 4, kFirstPieces},
    {5, 2, 4, 2, 1, 6, kFirstPieces},
    {4, 3, 5, 2, 1, 6, kFirstPieces},
    {4, 3, 5, 2, 2, 6, kFirstPieces},
    {3, 4, 5, 2, 2, 6, kFirstPieces},
    {5, 3, 5, 2, 2, 6, kFiveCells},
    {3, 5, 5, 3, 2, 6, kFiveCells},
    {4, 4, 5, 3, 2, 6, kFiveCells},
    {4, 4, 5, 3, 3, 6, kFiveCells},
    // Junior
    {4, 4, 5, 3, 3, 4, kMirrored},
    {4, 4, 6, 3, 3, 4, kMirrored},
    {6, 3, 6, 3, 3, 4, kMirrored},
    {3, 6, 6, 3, 3, 4, kMirrored},
    {6, 3, 6, 4, 3, 4, kMirrored},
    {5, 4, 6, 4, 3, 3, kMirrored},
    {4, 5, 6, 4, 3, 3, kMirrored},
    {5, 4, 6, 4, 4, 3, kMirrored},
    {4, 5, 6, 4, 4, 3, kMirrored},
    {7, 3, 6, 4, 4, 3, kMirrored},
    {3, 7, 6, 4, 4, 2, kMirrored},
    {7, 3, 7, 4, 4, 2, kMirrored},
    // Expert
    {7, 4, 7, 4, 4, 2, kMoreTriples},
    {7, 4, 7, 4, 4, 2, kMoreTriples},
    {7, 4, 7, 5, 4, 2, kMoreTriples},
    {7, 4, 7, 5, 4, 2, kMoreTriples},
    {7, 4, 7, 5, 4, 2, kMoreTriples},
    {7, 4, 7, 5, 5, 2, kMoreTriples},
    {7, 4, 7, 5, 5, 2, kMoreTriples},
    {7, 4, 7, 5, 5, 2, kMoreTriples},
    {7, 4, 7, 5, 5, 2, kMoreTriples},
    {7, 4, 7, 5, 5, 2, kMoreTriples},
    {7, 4, 7, 5, 5, 2, kMoreTriples},
    {7, 4, 7, 5, 5, 2, kMoreTriples},
    // Master
    {7, 4, 7, 5, 5, 1, kTails},
    {7, 4, 7, 5, 5, 1, kTails},
    {6, 5, 7, 5, 5, 1, kTails},
    {5, 6, 7, 5, 5, 1, kTails},
    {6, 5, 7, 6, 5, 1, kTails},
    {5, 6, 7, 6, 5, 1, kTails},
    {6, 5, 8, 6, 5, 1, kTails},
    {6, 5, 8, 6, 5, 1, kTails},
    {8, 4, 8, 6, 5, 1, kTails},
    {8, 4, 8, 6, 5, 1, kTails},
    {8, 4, 8, 6, 6, 1, kTails},
    {8, 4, 8, 6, 6, 1, kTails},
    // Wizard
    {8, 4, 8, 6, 6, 1, kSquareClouds},
    {7, 5, 8, 6, 6, 1, kSquareClouds},
    {7, 5, 8, 6, 6, 1, kSquareClouds},
    {7, 5, 8, 7, 6, 1, kSquareClouds},
    {7, 5, 8, 7, 6, 1, kSquareClouds},
    {6, 6, 8, 7, 6, 1, kSquareClouds},
    {6, 6, 8, 7, 6, 1, kSquareClouds},
    {6, 6, 8, 7, 6, 1, kSquareClouds},
    {5, 8, 8, 7, 6, 1, kSquareClouds},
    {5, 8, 8, 7, 6, 1, kSquareClouds},
    {5, 8, 8, 7, 7, 1, kSquareClouds},
    {5, 8, 8, 7, 7, 1, kSquareClouds},
}};

// The search effort each level aims at, in nodes of plain backtracking: from
// Starter 4 on it grows by kGrowthPerDifficulty every twelve levels, evenly from
// level to level, and a level may miss its aim by kLeeway either way. Starter 1
// to 3 are kept as they were made, since scripted wins and screenshots name them.
constexpr int kFirstAimedLevel = 3;
constexpr double kFirstAim = 60;
constexpr double kGrowthPerDifficulty = 1.8;
constexpr double kLeeway = 1.25;

void AimEffort(int level, LevelTarget& target) {
  if (level < kFirstAimedLevel) return;
  const double aim =
      kFirstAim * std::pow(kGrowthPerDifficulty,
                           (level - kFirstAimedLevel) / static_cast<double>(kLevelsPerDifficulty));
  target.leastNodes = static_cast<std::uint64_t>(std::ceil(aim / kLeeway));
  target.mostNodes = static_cast<std::uint64_t>(std::floor(aim * kLeeway));
}

}  // namespace

std::optional<PlannedLevel> PlanOf(int level) {
  if (level < 0 || level >= kPlannedLevels) return std::nullopt;
  const Row& row = kPlan[static_cast<std::size_t>(level)];
  PlannedLevel planned;
  planned.target = {{row.columns, row.rows}, row.pieces,       row.skunks,
                    row.friendlies,          row.maxSolutions, EntriesOf(row.pool)};
  AimEffort(level, planned.target);
  planned.seed = 1000 * static_cast<std::uint64_t>(level) + 1;
  return planned;
}

}  // namespace levels
