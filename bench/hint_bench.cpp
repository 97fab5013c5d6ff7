// The solver's hint on every shipped level, for boards with pieces in their slots,
// where the level's solution puts them and anywhere else in any turn. Reports the
// slowest single hint (goal: below 1 ms on any level and board), the mean, and the
// slowest first hint of a level, which finds the level's solutions first.

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/puzzle/brackenfold_level_handler.h"
#include "game/puzzle/piece_type_handler.h"
#include "game/puzzle/solver/level_hint.h"
#include "game/puzzle/solver/level_solver.h"
#include "game/puzzle/solver/packing_problem.h"
#include "tests/support/strewn_board.h"

namespace {

using Clock = std::chrono::steady_clock;
// Counts the first board, whose pieces are all default-made, so each level also gets 499 strewn
// ones.
constexpr int kBoardsPerLevel = 500;

// A level with what both benchmarks need: a hinter made beforehand for timing hints alone, and the
// problem itself, from which a first hint builds a new hinter.
struct LevelBoards {
  game::PackingProblem problem;
  std::optional<game::LevelHinter> hinter;
  std::vector<std::vector<game::BoardPiece>> boards;
};

const std::vector<LevelBoards>& ShippedLevels() {
  // Built on the first call and shared by both benchmarks. Each calls this before its timed loop,
  // so loading and solving stay out of the figures.
  static const std::vector<LevelBoards> levels = [] {
    std::vector<LevelBoards> all;
    const auto table = game::PieceTypeHandler::FromFile(game::PieceTypeHandler::DefaultPath());
    const auto shipped =
        game::BrackenfoldLevelHandler::FromFolder(game::BrackenfoldLevelHandler::LevelFolder());
    // An empty list makes both benchmarks skip with an error instead of timing nothing.
    if (!table || !shipped) return all;
    // The fixed seed gives the same boards on every run, so the figures of two runs can be
    // compared.
    std::mt19937 random(26);
    for (int i = 0; i < shipped->GetLevelCount(); ++i) {
      game::LevelError error;
      auto problem = game::PackingProblem::FromLevel(*shipped->LoadLevel(i), table->types, error);
      if (!problem) continue;
      std::string reason;
      auto solver = game::LevelSolver::Create(*problem, reason);
      const std::optional<game::Solution> solution =
          solver ? solver->FirstSolution() : std::nullopt;
      // Strewing needs a solution to take places from. A level without one is left out, which
      // shows as a lower "levels" counter.
      if (!solution) continue;
      LevelBoards level{*problem, game::LevelHinter::Create(*problem, reason), {}};
      level.boards.emplace_back(problem->pieces.size());
      while (level.boards.size() < kBoardsPerLevel)
        level.boards.push_back(testing_support::StrewnBoard(*problem, *solution, random));
      all.push_back(std::move(level));
    }
    return all;
  }();
  return levels;
}

double MicrosecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void BM_HintOnEveryLevel(benchmark::State& state) {
  const std::vector<LevelBoards>& levels = ShippedLevels();
  if (levels.empty()) {
    state.SkipWithError("the shipped levels cannot be read");
    return;
  }
  double worst = 0.0, total = 0.0;
  std::size_t hints = 0;
  for (auto _ : state) {
    for (const LevelBoards& level : levels) {
      for (const auto& board : level.boards) {
        // The clock is read around each hint, since the goal is for the slowest single one; an
        // iteration's time covers all levels and boards together.
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(level.hinter->HintFor(board));
        const double took = MicrosecondsSince(start);
        worst = std::max(worst, took);
        total += took;
        ++hints;
      }
    }
  }
  state.counters["levels"] = static_cast<double>(levels.size());
  state.counters["worst_us"] = worst;
  // With 60 levels, one iteration adds 60 * 500 = 30000 hints to the divisor.
  state.counters["mean_us"] = total / static_cast<double>(hints);
}
BENCHMARK(BM_HintOnEveryLevel)->Unit(benchmark::kMillisecond);

// The first hint of a level: its solutions are found, then the hint given.
void BM_FirstHintOfEveryLevel(benchmark::State& state) {
  const std::vector<LevelBoards>& levels = ShippedLevels();
  if (levels.empty()) {
    state.SkipWithError("the shipped levels cannot be read");
    return;
  }
  double worst = 0.0;
  for (auto _ : state) {
    for (const LevelBoards& level : levels) {
      // Started before the hinter is created, so that its setup counts towards the first hint.
      const Clock::time_point start = Clock::now();
      std::string error;
      const std::optional<game::LevelHinter> hinter =
          game::LevelHinter::Create(level.problem, error);
      // The last board is a strewn one; the default-made board is at the front.
      benchmark::DoNotOptimize(hinter->HintFor(level.boards.back()));
      // Read while the hinter still exists, so tearing it down is not timed.
      worst = std::max(worst, MicrosecondsSince(start));
    }
  }
  state.counters["worst_us"] = worst;
}
BENCHMARK(BM_FirstHintOfEveryLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
