/*
 * Turns levels into search effort and judges how it grows. MeasureLevel counts the nodes of one
 * level; Summarise cuts a list of such counts into groups of twelve and gives each a mean and a
 * median; CurveFaults compares those groups, then the levels inside each. Grouping goes by
 * position alone, so the list must be in level order from Level0.
 */
#include "tools/levels/level_curve.h"

#include <algorithm>
#include <numeric>

#include "game/puzzle/solver/packing_problem.h"
#include "game/state/difficulties.h"

namespace levels {

std::optional<PlainEffort> MeasureLevel(const game::BrackenfoldLevelData& level,
                                        std::span<const game::PieceType> table) {
  game::LevelError error;
  const std::optional<game::PackingProblem> problem =
      game::PackingProblem::FromLevel(level, table, error);
  if (!problem) return std::nullopt;
  return PlainSolver(*problem).CountAll();
}

std::vector<DifficultyEffort> Summarise(std::span<const PlainEffort> levels) {
  std::vector<DifficultyEffort> difficulties;
  for (std::size_t first = 0; first < levels.size(); first += kLevelsPerDifficulty) {
    // A short last group keeps its own count: 30 levels give groups of 12, 12 and 6.
    const std::size_t count =
        std::min(levels.size() - first, static_cast<std::size_t>(kLevelsPerDifficulty));
    std::vector<double> nodes;
    for (std::size_t i = first; i < first + count; ++i)
      nodes.push_back(static_cast<double>(levels[i].nodes));
    std::sort(nodes.begin(), nodes.end());
    const double sum = std::accumulate(nodes.begin(), nodes.end(), 0.0);
    // Needs the sorted copy. With 12 levels it averages entries 5 and 6.
    const double median =
        count % 2 == 1 ? nodes[count / 2] : (nodes[count / 2 - 1] + nodes[count / 2]) / 2;
    difficulties.push_back({sum / static_cast<double>(count), median});
  }
  return difficulties;
}

namespace {

std::string LevelName(std::size_t index) { return "Level" + std::to_string(index); }

std::string DifficultyOf(std::size_t group) {
  return game::DifficultyName(static_cast<int>(group));
}

}  // namespace

std::string CurveFaults(std::span<const PlainEffort> levels) {
  std::string faults;
  const std::vector<DifficultyEffort> difficulties = Summarise(levels);
  for (std::size_t d = 1; d < difficulties.size(); ++d) {
    const DifficultyEffort& before = difficulties[d - 1];
    const DifficultyEffort& now = difficulties[d];
    if (now.meanNodes < kLeastStep * before.meanNodes)
      faults += DifficultyOf(d) + "'s mean is under 1.5 times " + DifficultyOf(d - 1) + "'s\n";
    if (now.medianNodes < kLeastStep * before.medianNodes)
      faults += DifficultyOf(d) + "'s median is under 1.5 times " + DifficultyOf(d - 1) + "'s\n";
  }
  for (std::size_t first = 0; first < levels.size(); first += kLevelsPerDifficulty) {
    // The last index of the group, inclusive: 11 for the first full one.
    const std::size_t last =
        std::min(levels.size(), first + static_cast<std::size_t>(kLevelsPerDifficulty)) - 1;
    // A group of one level has no rise to show and is passed over.
    if (last > first && levels[last].nodes <= levels[first].nodes)
      faults += LevelName(last) + " takes no more nodes than " + LevelName(first) + "\n";
    // Exactly half still passes: after 100 nodes, 50 is allowed, but 49 is a fault since 98 is
    // below 100.
    for (std::size_t i = first + 1; i <= last; ++i)
      if (2 * levels[i].nodes < levels[i - 1].nodes)
        faults += LevelName(i) + " takes under half the nodes of " + LevelName(i - 1) + "\n";
  }
  return faults;
}

}  // namespace levels
