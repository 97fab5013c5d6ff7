#pragma once
// One input event as a backend or an input script reports it, before the input
// system turns the events of a frame into device state. Positions and movements
// are screen pixels with y growing upwards.

#include <optional>

#include "engine/core/math.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"

namespace engine {

struct RawInput {
  enum class Kind {
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    MouseMove,
    MouseButton,
    MouseScroll,
    KeyDown,
    KeyUp
  };

  Kind kind = Kind::MouseMove;
  int touchId = 0;
  // The place of a touch or the mouse, or the wheel's movement. A touch that lifts
  // without one lifts where it last was.
  std::optional<Vector2> position;
  engine::MouseButton button = engine::MouseButton::Left;
  bool down = false;  // MouseButton: pressed (true) or released
  Key key = Key::Space;
};

}  // namespace engine
