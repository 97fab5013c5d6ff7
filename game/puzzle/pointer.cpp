/*
 * Picks the device by input kind, with anything but Touch read from the mouse; a missing device
 * gives a default Vector2, which callers cannot tell from a real position of that value.
 */
#include "game/puzzle/pointer.h"

#include "engine/input/input_system.h"
#include "engine/scene/world.h"

namespace game {

engine::Vector2 PointerPosition(engine::World& world, InputTypes kind) {
  engine::InputSystem& input = world.Input();
  if (kind == InputTypes::Touch) {
    const engine::Touchscreen* touchscreen = input.GetTouchscreen();
    return touchscreen ? touchscreen->PrimaryTouch().position : engine::Vector2{};
  }
  const engine::Mouse* mouse = input.GetMouse();
  return mouse ? mouse->Position() : engine::Vector2{};
}

}  // namespace game
