// One frame of the puzzle scene on a 6 x 6 board with eight pieces, one of them
// held and following the finger: the per-frame cost of play, without drawing.

#include <ctime>

#include <benchmark/benchmark.h>

#include "engine/assets/asset_system.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"

#include "game/puzzle/brackenfold.h"
#include "game/puzzle/brackenfold_input_handler.h"
#include "game/puzzle/brackenfold_level_handler.h"
#include "game/puzzle/grid_handler.h"
#include "game/puzzle/grid_piece.h"
#include "game/puzzle/grid_piece_part.h"
#include "game/puzzle/grid_tile.h"
#include "game/puzzle/piece_handler.h"
#include "game/puzzle/piece_type_handler.h"
#include "game/puzzle/solver/level_solver.h"
#include "game/scenes/game_interface.h"
#include "game/scenes/puzzle_scene.h"
#include "game/scenes/puzzle_templates.h"
#include "game/state/game_manager.h"

namespace {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Builds the puzzle scene for one level of the store and steps until it is ready.
void OpenPuzzle(engine::World& world, const std::shared_ptr<game::BrackenfoldInputHandler>& input,
                std::shared_ptr<game::BrackenfoldLevelHandler> store, int level,
                bool withInterface = false) {
  input->OnEnable();
  world.Assets().SetWaitForReads(true);
  game::RegisterPuzzleTemplates(world.Assets().Catalog(), input);
  const game::PuzzleSceneConfig config{
      std::move(store), game::PieceTypeHandler::FromFile(game::PieceTypeHandler::DefaultPath()),
      input};
  world.RegisterScene("Brackenfold", [config, withInterface](engine::World& w) {
    game::BuildPuzzleScene(w, config);
    if (withInterface) game::BuildGameInterface(w);
  });
  game::GameManager::level = level;
  game::GameManager::difficulty = game::GameManager::DifficultyOfLevel(level);
  world.LoadScene("Brackenfold");
  world.CompletePendingLoads();
  for (int i = 0; i < 120 && !(game::Brackenfold::current && game::Brackenfold::current->isReady);
       ++i) {
    world.Step(engine::HeadlessBackend::kFixedStep);
  }
}

// One frame of play while dragging; with the interface, its clock runs and its
// captions, buttons and hidden popups are all in place.
void PuzzleFrameWhileDragging(benchmark::State& state, bool withInterface) {
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  const auto input = std::make_shared<game::BrackenfoldInputHandler>();
  engine::World world;
  auto store = std::make_shared<game::BrackenfoldLevelHandler>();
  store->levels.emplace_back(
      game::BrackenfoldLevelData{{6, 6}, {0, 1, 2, 3, 4, 5, 6, 7}, {3, 10, 21}, {8, 30}}.ToJson());
  OpenPuzzle(world, input, store, 0, withInterface);
  // Past the interface's first second, so its clock counts and input is taken.
  for (int i = 0; i < 45; ++i) world.Step(engine::HeadlessBackend::kFixedStep);
  game::GridPiece& held = *game::Brackenfold::current->pieceHandler->gridPieces.at(4);
  input->inputType = game::InputTypes::Touch;
  world.Input().TouchDown(0, {640.0f, 360.0f});
  world.Step(engine::HeadlessBackend::kFixedStep);
  held.Hold(held.GetTransform().Position());

  float x = 640.0f;
  const double began = CpuSeconds();
  for (auto _ : state) {
    x = x > 900.0f ? 400.0f : x + 3.0f;
    world.Input().TouchMove(0, {x, 360.0f});
    world.Step(engine::HeadlessBackend::kFixedStep);
  }
  const double cpu = CpuSeconds() - began;
  benchmark::DoNotOptimize(held.GetTransform().Position());
  state.counters["cpu_us_per_frame"] = cpu * 1e6 / static_cast<double>(state.iterations());
  engine::Log::SetSink({});
}

// The goal is below 50 microseconds of CPU time per frame.
void BM_PuzzleFrameWhileDragging(benchmark::State& state) {
  PuzzleFrameWhileDragging(state, false);
}
BENCHMARK(BM_PuzzleFrameWhileDragging)->Unit(benchmark::kMicrosecond);

// The goal is below 60 microseconds of CPU time per frame.
void BM_PuzzleFrameWithTheInterface(benchmark::State& state) {
  PuzzleFrameWhileDragging(state, true);
}
BENCHMARK(BM_PuzzleFrameWithTheInterface)->Unit(benchmark::kMicrosecond);

// The full win check on a solved 6 x 6 board of eight pieces, where every rule is
// looked at before the answer is yes.
void BM_WinCheckOfASolvedBoard(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  const auto input = std::make_shared<game::BrackenfoldInputHandler>();
  engine::World world;
  const int kLevel = 53;  // 6 x 6, eight pieces, seven skunks and six friends
  OpenPuzzle(
      world, input,
      game::BrackenfoldLevelHandler::FromFolder(game::BrackenfoldLevelHandler::LevelFolder()),
      kLevel);
  const auto table = game::PieceTypeHandler::FromFile(game::PieceTypeHandler::DefaultPath());
  game::Brackenfold& controller = *game::Brackenfold::current;
  game::LevelError error;
  std::string why;
  auto solver = game::LevelSolver::Create(
      *game::PackingProblem::FromLevel(*game::Brackenfold::levelData, table->types, error), why);
  const game::Solution solution = *solver->FirstSolution();
  for (const game::PiecePlacement& placement : solution) {
    game::GridPiece& piece =
        *controller.pieceHandler->gridPieces.at(static_cast<std::size_t>(placement.piece));
    for (int t = 0; t < placement.quarterTurns; ++t) piece.Tap(piece.GetTransform().Position());
    piece.Hold(piece.GetTransform().Position());
    const engine::Vector3 cell = piece.partList[0]->GetTransform().Position();
    const engine::Vector3 tile =
        controller.gridHandler->FindTile(placement.tiles[0])->GetTransform().Position();
    piece.GetTransform().Translate({tile.x - cell.x, 0.0f, tile.z - cell.z});
    piece.HoldCancel();
  }
  if (!controller.IsSolved()) state.SkipWithError("the board did not come out solved");
  for (auto _ : state) benchmark::DoNotOptimize(controller.IsSolved());
  engine::Log::SetSink({});
}
BENCHMARK(BM_WinCheckOfASolvedBoard)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
