#pragma once
// The start-up scene. It will hold the long-lived objects (boot, scene loader,
// loading screen) as they are built; today it is the scene the app opens first.

namespace engine {
class World;
}

namespace game {

void BuildInitScene(engine::World& world);

}  // namespace game
