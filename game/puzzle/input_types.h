#pragma once
// The kind of pointer that spoke last to the puzzle. The controller and the pieces
// read the primary touch's position after a touch and the mouse's after a click.

#include <cstdint>

namespace game {

enum class InputTypes : std::int32_t { Mouse = 0, Touch = 1 };

}  // namespace game
