/*
 * Turns a binding path such as "<Mouse>/position" into device controls and tells which device a
 * control belongs to. ResolveControlPath splits the path into layout and control name and hands
 * the name to that device's lookup; the pointer lookup combines the mouse's and the touchscreen's
 * answers. Whatever matches no name yields nullopt, never an empty list.
 */
#include "engine/input/input_control.h"

#include "engine/input/name_match.h"

namespace engine {
namespace {

using Kind = InputControl::Kind;

// Leaves button and key at their defaults; equality compares all three fields, so two controls
// made here from one kind are equal.
InputControl Control(Kind kind) { return InputControl{kind}; }
InputControl Button(MouseButton button) { return InputControl{Kind::MouseButton, button}; }

std::optional<std::vector<InputControl>> MouseControl(std::string_view name) {
  if (SameNameIgnoringCase(name, "leftButton") || SameNameIgnoringCase(name, "press"))
    return std::vector{Button(MouseButton::Left)};
  if (SameNameIgnoringCase(name, "rightButton")) return std::vector{Button(MouseButton::Right)};
  if (SameNameIgnoringCase(name, "middleButton")) return std::vector{Button(MouseButton::Middle)};
  if (SameNameIgnoringCase(name, "position")) return std::vector{Control(Kind::MousePosition)};
  if (SameNameIgnoringCase(name, "delta")) return std::vector{Control(Kind::MouseDelta)};
  if (SameNameIgnoringCase(name, "scroll")) return std::vector{Control(Kind::MouseScroll)};
  return std::nullopt;
}

std::optional<std::vector<InputControl>> TouchscreenControl(std::string_view name) {
  if (SameNameIgnoringCase(name, "press")) return std::vector{Control(Kind::TouchPress)};
  if (SameNameIgnoringCase(name, "primaryTouch")) return std::vector{Control(Kind::PrimaryTouch)};
  if (SameNameIgnoringCase(name, "position")) return std::vector{Control(Kind::TouchPosition)};
  if (SameNameIgnoringCase(name, "delta")) return std::vector{Control(Kind::TouchDelta)};
  return std::nullopt;
}

// A pointer is the mouse or the touchscreen; a control either has is bound on both.
std::optional<std::vector<InputControl>> PointerControl(std::string_view name) {
  // The mouse has no primaryTouch, so the test for both below would turn it away.
  if (SameNameIgnoringCase(name, "primaryTouch")) return TouchscreenControl(name);
  auto mouse = MouseControl(name);
  auto touch = TouchscreenControl(name);
  // Both must know the name: "position" gives MousePosition, then TouchPosition, while "scroll"
  // gives nothing because the touchscreen has none.
  if (!mouse || !touch) return std::nullopt;
  mouse->insert(mouse->end(), touch->begin(), touch->end());
  return mouse;
}

}  // namespace

InputDeviceKind InputControl::Device() const {
  switch (kind) {
    case Kind::MouseButton:
    case Kind::MousePosition:
    case Kind::MouseDelta:
    case Kind::MouseScroll:
      return InputDeviceKind::Mouse;
    case Kind::Key:
      return InputDeviceKind::Keyboard;
    case Kind::TouchPress:
    case Kind::PrimaryTouch:
    case Kind::TouchPosition:
    case Kind::TouchDelta:
      break;
  }
  return InputDeviceKind::Touchscreen;
}

std::optional<std::vector<InputControl>> ResolveControlPath(std::string_view path) {
  if (path.size() < 3 || path.front() != '<') return std::nullopt;
  // The first ">/" ends the layout. In "<Mouse>/leftButton" it is at 6, so the layout is 5
  // characters from 1 and the control starts at 8. It cannot be at 0, where '<' stands, so close -
  // 1 stays in range.
  const std::size_t close = path.find(">/");
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view layout = path.substr(1, close - 1);
  const std::string_view control = path.substr(close + 2);
  if (control.empty()) return std::nullopt;

  if (SameNameIgnoringCase(layout, "Mouse")) return MouseControl(control);
  if (SameNameIgnoringCase(layout, "Touchscreen")) return TouchscreenControl(control);
  if (SameNameIgnoringCase(layout, "Pointer")) return PointerControl(control);
  if (SameNameIgnoringCase(layout, "Keyboard")) {
    const std::optional<Key> key = KeyFromName(control);
    if (!key) return std::nullopt;
    InputControl keyControl{Kind::Key};
    keyControl.key = *key;
    return std::vector{keyControl};
  }
  return std::nullopt;
}

}  // namespace engine
