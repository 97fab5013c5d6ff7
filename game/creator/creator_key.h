#pragma once
// In a development run, F9 opens the level creator from any scene after the start-up,
// as soon as no story or loading screen covers the scene.

namespace engine {
class World;
}

namespace game {

// Adds the listener, kept across scenes. Development runs only: a child's run
// never has it.
void ListenForCreatorKey(engine::World& world);

}  // namespace game
