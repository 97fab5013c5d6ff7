#pragma once
// The names the game's scenes are registered under, which every room that
// switches scenes asks for.

namespace game {

// The scene the app opens first.
inline constexpr const char* kFirstScene = "Init";
// The app's home; it answers to "TitleScreen" and to "Home" as well.
inline constexpr const char* kTitleScene = "Titlescreen";
// Where the load time-out sends the player: the title scene.
inline constexpr const char* kHomeScene = "Home";

}  // namespace game
