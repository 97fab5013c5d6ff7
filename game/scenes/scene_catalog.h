#pragma once
// Registers the builders of the game's scenes with a world, by name.

namespace engine {
class World;
}

namespace game {

// The scene the app opens first.
inline constexpr const char* kFirstScene = "Init";

void RegisterScenes(engine::World& world);

}  // namespace game
