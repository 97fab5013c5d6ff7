#include "game/scenes/init_scene.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace game {

void BuildInitScene(engine::World& /*world*/) { engine::Log::Dev("The start-up scene is built."); }

}  // namespace game
