#pragma once
// Registers the builders of the game's scenes with a world, by name.

namespace engine {
class World;
}

namespace game {

// The scene the app opens first.
inline constexpr const char* kFirstScene = "Init";
// The app's home; it answers to "TitleScreen" and to "Home" as well.
inline constexpr const char* kTitleScene = "Titlescreen";
// Where the load time-out sends the player: the title scene.
inline constexpr const char* kHomeScene = "Home";

void RegisterScenes(engine::World& world);

}  // namespace game
