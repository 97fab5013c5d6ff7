#include "app/app.h"

#include <memory>

#include "engine/backend/frame_loop.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/paths.h"
#include "engine/scene/world.h"
#include "game/scenes/scene_catalog.h"
#include "game/state/game_manager.h"
#include "game/state/translations.h"

namespace app {

int RunApp(const AppOptions& options) {
  if (options.development) engine::Application::SetDevelopmentMode(true);
  if (options.dataDir) engine::Paths::SetPersistentDataPath(*options.dataDir);
  if (options.assetsDir) engine::Paths::SetAssetsPath(*options.assetsDir);
  // The saved state is in place before any scene reads it.
  game::GameManager::LoadGame();

  game::Translations::Init();

  if (!options.headless) {
    engine::Log::Warning("This build has no window yet; running headless.");
  }
  std::unique_ptr<engine::Backend> backend = std::make_unique<engine::HeadlessBackend>();

  engine::World world;
  game::RegisterScenes(world);
  world.LoadScene(game::kFirstScene);
  world.CompletePendingLoads();

  engine::FrameLoop loop(world, *backend);
  loop.Run(options.frames);
  return 0;
}

}  // namespace app
