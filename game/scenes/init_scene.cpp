#include "game/scenes/init_scene.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/content/dynamic_optimisation.h"

namespace game {

void BuildInitScene(engine::World& world) {
  world.CreateObject("DynamicOptimisation").AddComponent<DynamicOptimisation>();
  engine::Log::Dev("The start-up scene is built.");
}

}  // namespace game
