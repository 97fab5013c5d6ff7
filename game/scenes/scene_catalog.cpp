#include "game/scenes/scene_catalog.h"

#include "engine/scene/world.h"
#include "game/scenes/init_scene.h"

namespace game {

void RegisterScenes(engine::World& world) { world.RegisterScene(kFirstScene, BuildInitScene); }

}  // namespace game
