#pragma once
// The scenery around the board, one set per difficulty: a ground and things to
// look at that stay clear of the board and the start slots.

namespace engine {
class GameObject;
}

namespace game {

void BuildScenery(engine::GameObject& root, int difficulty);

}  // namespace game
