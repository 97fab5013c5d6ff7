// Solves and counts every shipped level with the level solver, and counts them
// again with plain backtracking (the level tool's, trying alike pieces each on
// its own), in the same run. Prints both times, their ratio
// and the slowest first solution (the in-game hint), each the best of several
// runs. Goals: below 25 ms for all sixty levels, at least 50 times faster than
// the baseline, and a first solution below 1 ms for every level.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/platform/paths.h"

#include "game/puzzle/brackenfold_level_data.h"
#include "game/puzzle/piece_type_handler.h"
#include "game/puzzle/solver/level_solver.h"
#include "game/puzzle/solver/packing_problem.h"
#include "tools/levels/plain_solver.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::vector<game::BrackenfoldLevelData> LoadLevels() {
  const fs::path folder = engine::Paths::StreamingAssetsPath() / "Levels" / "Brackenfold";
  std::vector<game::BrackenfoldLevelData> levels;
  for (int i = 0;; ++i) {
    std::ifstream in(folder / ("Level" + std::to_string(i) + ".json"), std::ios::binary);
    if (!in) break;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    std::optional<game::BrackenfoldLevelData> level =
        game::BrackenfoldLevelData::FromJson(text, error);
    if (!level) {
      std::fprintf(stderr, "Level%d.json: %s\n", i, error.c_str());
      break;
    }
    levels.push_back(std::move(*level));
  }
  return levels;
}

std::optional<game::PackingProblem> ProblemOf(const game::BrackenfoldLevelData& level,
                                              const std::vector<game::PieceType>& table) {
  game::LevelError error;
  return game::PackingProblem::FromLevel(level, table, error);
}

}  // namespace

int main() {
  const auto table = game::PieceTypeHandler::FromFile(game::PieceTypeHandler::DefaultPath());
  const std::vector<game::BrackenfoldLevelData> levels = LoadLevels();
  if (!table || levels.empty()) {
    std::fprintf(stderr, "levels_bench: no levels or no piece-type table\n");
    return 1;
  }
  bool countsAgree = true;

  // The solver as the level tool uses it: from the level record to a placement
  // table, the count of all solutions, then the first solution, which walks down
  // the counts the memory kept.
  std::vector<std::uint64_t> counts(levels.size(), 0);
  const auto solveAndCount = [&](const std::vector<game::BrackenfoldLevelData>& set,
                                 std::vector<std::uint64_t>& out) {
    const Clock::time_point began = Clock::now();
    for (std::size_t i = 0; i < set.size(); ++i) {
      std::optional<game::PackingProblem> problem = ProblemOf(set[i], table->types);
      std::string error;
      std::optional<game::LevelSolver> solver =
          problem ? game::LevelSolver::Create(*problem, error) : std::nullopt;
      if (!solver) continue;
      out[i] = solver->CountSolutions();
      std::optional<game::Solution> first = solver->FirstSolution();
      benchmark::DoNotOptimize(first);
    }
    return MillisecondsSince(began);
  };
  const auto plainCount = [&](const std::vector<game::BrackenfoldLevelData>& set,
                              const std::vector<std::uint64_t>& expected) {
    const Clock::time_point began = Clock::now();
    for (std::size_t i = 0; i < set.size(); ++i) {
      std::optional<game::PackingProblem> problem = ProblemOf(set[i], table->types);
      if (!problem) continue;
      const std::uint64_t count =
          levels::PlainSolver(*problem, levels::AlikePieces::EachOnItsOwn).CountAll().solutions;
      if (count != expected[i])
        std::fprintf(stderr, "level %zu: the solver counts %llu, plain backtracking %llu\n", i,
                     static_cast<unsigned long long>(expected[i]),
                     static_cast<unsigned long long>(count));
      countsAgree = countsAgree && count == expected[i];
    }
    return MillisecondsSince(began);
  };

  // Rounds of both in turn, so that a stretch of time when the machine is busy
  // slows both alike instead of one of them.
  double solverTime = 1e18;
  double baselineTime = 1e18;
  for (int round = 0; round < 5; ++round) {
    for (int run = 0; run < 20; ++run)
      solverTime = std::min(solverTime, solveAndCount(levels, counts));
    baselineTime = std::min(baselineTime, plainCount(levels, counts));
  }

  // The hint: a first solution from the record alone, on a fresh solver.
  std::vector<double> firstSolution(levels.size(), 1e18);
  for (int run = 0; run < 50; ++run) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
      const Clock::time_point began = Clock::now();
      std::optional<game::PackingProblem> problem = ProblemOf(levels[i], table->types);
      std::string error;
      std::optional<game::LevelSolver> solver =
          problem ? game::LevelSolver::Create(*problem, error) : std::nullopt;
      std::optional<game::Solution> first = solver ? solver->FirstSolution() : std::nullopt;
      benchmark::DoNotOptimize(first);
      firstSolution[i] = std::min(firstSolution[i], MillisecondsSince(began));
    }
  }

  // For scale: the same boards and pieces without their animals, which leaves
  // many solutions, the load the memory is made for.
  std::vector<game::BrackenfoldLevelData> bare = levels;
  for (game::BrackenfoldLevelData& level : bare) {
    level.skunkPositions.clear();
    level.friendlyPositions.clear();
  }
  std::vector<std::uint64_t> bareCounts(bare.size(), 0);
  double bareSolverTime = 1e18;
  for (int run = 0; run < 5; ++run)
    bareSolverTime = std::min(bareSolverTime, solveAndCount(bare, bareCounts));
  const double bareBaselineTime = plainCount(bare, bareCounts);

  const auto slowest = std::max_element(firstSolution.begin(), firstSolution.end());
  std::uint64_t solutions = 0;
  for (const std::uint64_t c : counts) solutions += c;
  std::uint64_t bareSolutions = 0;
  for (const std::uint64_t c : bareCounts) bareSolutions += c;
  std::printf("levels: %zu, solutions in all: %llu\n", levels.size(),
              static_cast<unsigned long long>(solutions));
  std::printf("solver, first solution and count of all levels: %.3f ms (goal below 25 ms)\n",
              solverTime);
  std::printf("plain backtracking, count of all levels: %.3f ms\n", baselineTime);
  std::printf("ratio: %.0fx faster (goal at least 50x)\n", baselineTime / solverTime);
  std::printf("slowest first solution, from the record: %.1f us, Level%td (goal below 1000 us)\n",
              *slowest * 1000.0, slowest - firstSolution.begin());
  std::printf(
      "without animals (%llu solutions): solver %.3f ms, plain backtracking %.3f ms, ratio %.0fx\n",
      static_cast<unsigned long long>(bareSolutions), bareSolverTime, bareBaselineTime,
      bareBaselineTime / bareSolverTime);
  return countsAgree ? 0 : 1;
}
