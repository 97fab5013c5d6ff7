#include "app/app.h"

#include <cstdio>
#include <memory>

#include "engine/backend/frame_loop.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/sdl/frame_bench.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/paths.h"
#include "engine/scene/world.h"
#include "game/scenes/scene_catalog.h"
#include "game/state/translations.h"

namespace app {

int RunApp(const AppOptions& options) {
  if (options.development) engine::Application::SetDevelopmentMode(true);
  if (options.dataDir) engine::Paths::SetPersistentDataPath(*options.dataDir);
  if (options.assetsDir) engine::Paths::SetAssetsPath(*options.assetsDir);

  game::Translations::Init();

  std::unique_ptr<engine::Backend> backend;
  engine::SdlBackend* window = nullptr;
  if (options.headless) {
    backend = std::make_unique<engine::HeadlessBackend>();
  } else {
    std::unique_ptr<engine::SdlBackend> opened = engine::SdlBackend::Open(
        {.fullscreen = options.fullscreen, .keepFrames = options.screenshot.has_value()});
    if (!opened) return 1;
    window = opened.get();
    backend = std::move(opened);
  }

  engine::World world;
  game::RegisterScenes(world);
  world.LoadScene(game::kFirstScene);
  world.CompletePendingLoads();

  if (window && options.benchFrames > 0) {
    std::fputs(engine::FrameBench::Run(world, *window, static_cast<int>(options.benchFrames)).Format().c_str(), stdout);
    return 0;
  }
  engine::FrameLoop loop(world, *backend);
  loop.Run(options.frames);
  if (window && options.screenshot && !window->SaveScreenshot(*options.screenshot)) return 1;
  return 0;
}

}  // namespace app
