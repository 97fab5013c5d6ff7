#pragma once
// The puzzle scene's interface canvas, "GameUI": the difficulty and level
// captions, the timer, the pause and restart buttons, the settings popup and the
// win popup with its two button groups, with the GameUI component that runs them
// and the board shuffle it uses for the next level.

namespace engine {
class World;
}

namespace game {

void BuildGameInterface(engine::World& world);

}  // namespace game
