#pragma once
// Controls as bindings name them: "<Mouse>/leftButton", "<Touchscreen>/Press",
// "<Pointer>/primaryTouch", "<Keyboard>/space". A path resolves to one or more
// device controls ("<Pointer>/press" is the left button and the touchscreen), and
// a control reads as a value plus whether it is actuated.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"

namespace engine {

enum class InputDeviceKind { Mouse, Keyboard, Touchscreen };

struct InputControl {
  enum class Kind {
    MouseButton,  // button
    MousePosition,
    MouseDelta,
    MouseScroll,
    TouchPress,    // any touch in progress
    PrimaryTouch,  // the primary touch: actuated while in progress, its value the position
    TouchPosition,
    TouchDelta,
    Key,  // key
  };

  Kind kind = Kind::TouchPress;
  engine::MouseButton button = engine::MouseButton::Left;
  engine::Key key = engine::Key::Space;

  [[nodiscard]] InputDeviceKind Device() const;
  bool operator==(const InputControl&) const = default;
};

// What a control reads in this frame. Buttons read 1 or 0 in `value`; positions
// and movements read in `vector`, with `value` their length.
struct InputControlValue {
  bool actuated = false;
  float value = 0.0f;
  Vector2 vector;

  bool operator==(const InputControlValue&) const = default;
};

// The controls a binding path names, or nothing if the path names none we know.
[[nodiscard]] std::optional<std::vector<InputControl>> ResolveControlPath(std::string_view path);

}  // namespace engine
