#pragma once
// Registers the builders of the game's scenes with a world, by name.

#include "game/state/scene_names.h"

namespace engine {
class World;
}

namespace game {

void RegisterScenes(engine::World& world);

}  // namespace game
