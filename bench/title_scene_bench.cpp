// One headless frame of the real title scene with the level select open: the
// scenery behind it, the drifting clouds, the grid of twelve levels and its tabs,
// with the mouse sweeping over the grid. The world's step and the drawer's walk
// over every graphic, as ui_bench measures them; the goals are the puzzle screen's.
// The save lives in a folder of its own, removed at the end.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/assets/asset_system.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/platform/paths.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widget_paths.h"

#include "game/scenes/scene_catalog.h"
#include "game/state/game_manager.h"
#include "game/ui/title_screen.h"

namespace {

void BM_TitleSceneLevelSelectFrame(benchmark::State& state) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                     ("brackenfold-title-bench-" + std::to_string(getpid()));
  engine::Paths::SetPersistentDataPath(data);
  engine::Screen::SetSize(1920, 1080);
  {
    engine::World world;
    world.Assets().SetWaitForReads(true);
    game::RegisterScenes(world);
    world.LoadScene(game::kFirstScene);
    world.CompletePendingLoads();
    const auto step = [&] { world.Step(engine::HeadlessBackend::kFixedStep); };
    for (int i = 0; i < 600 && world.ActiveSceneName() != game::kTitleScene; ++i) step();
    for (int i = 0; i < 60; ++i) step();
    game::GameManager::SetCurrentSaveSlot(0);
    game::TitleScreen::current->GoToLevelSelect();
    for (int i = 0; i < 10; ++i) step();
    const std::size_t widgets = engine::VisibleWidgets(world).size();

    std::vector<engine::DrawItem> items;
    float checksum = 0.0f;
    int frame = 0;
    for (auto _ : state) {
      world.Input().MouseMove({480.0f + static_cast<float>(frame % 60) * 16.0f, 600.0f});
      step();
      engine::CollectDrawItems(world, items);
      for (const engine::DrawItem& item : items)
        checksum += item.placement.ScreenCorners()[2].x * item.group.opacity;
      ++frame;
    }
    benchmark::DoNotOptimize(checksum);
    state.counters["widgets"] = static_cast<double>(widgets);
    state.counters["graphics"] = static_cast<double>(items.size());
  }
  game::GameManager::UnloadGame();
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_TitleSceneLevelSelectFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
