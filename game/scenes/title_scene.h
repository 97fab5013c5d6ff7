#pragma once
// The title scene, "Titlescreen", the app's home: it also answers to "TitleScreen"
// and to "Home", where the load time-out sends the player.

namespace engine {
class World;
}

namespace game {

void BuildTitleScene(engine::World& world);

}  // namespace game
