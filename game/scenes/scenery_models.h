#pragma once
// The scenery around the board, one set per difficulty: a ground and things to
// look at that stay clear of the board and the start slots.

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace game {

void BuildScenery(engine::GameObject& root, int difficulty);
// The ground the start slots' pieces lie on, outside them the first's.
[[nodiscard]] engine::Color SceneryGroundColor(int difficulty);

}  // namespace game
