// The steps of a run in a build with the level creator.

#include "app/platform/run_platform.h"
#include "game/creator/creator_key.h"
#include "game/creator/creator_scene.h"

namespace app {

bool RefusesCreator(const AppOptions& /*options*/) { return false; }

void AddCreator(engine::World& world, const AppOptions& options) {
  if (!options.development) return;
  game::RegisterCreatorScene(world);
  game::ListenForCreatorKey(world);
}

void OpenCreatorScene(engine::World& world) {
  world.LoadScene(game::kCreatorScene);
  world.CompletePendingLoads();
}

}  // namespace app
