#pragma once
// Where the player's pointer is: the primary touch after touch input, the mouse
// after mouse input. Screen pixels, y growing upwards.

#include "engine/core/math.h"

#include "game/puzzle/input_types.h"

namespace engine {
class World;
}

namespace game {

[[nodiscard]] engine::Vector2 PointerPosition(engine::World& world, InputTypes kind);

}  // namespace game
