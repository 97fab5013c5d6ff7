/*
 * Translate fills one RawInput from one SDL event, choosing by event type, or returns nothing when
 * the engine should not hear of it. The finger table is the only state carried from event to
 * event: a finger going down gets an entry, its motion looks the entry up, and its release removes
 * it. One SdlInput therefore has to see a touch's events in order, from first contact to lift.
 * Mouse, wheel and key events depend on nothing that came before.
 */
#include "engine/backend/sdl/sdl_input.h"

#include <algorithm>

#include "engine/input/input_system.h"

namespace engine {
namespace {

// The centre of a window point, in drawable pixels from the bottom left.
Vector2 ToPixels(int x, int y, const WindowGeometry& g) {
  // A window reported with no width or height scales by 1 instead of dividing by zero.
  const float sx = g.windowWidth > 0
                       ? static_cast<float>(g.drawableWidth) / static_cast<float>(g.windowWidth)
                       : 1.0f;
  const float sy = g.windowHeight > 0
                       ? static_cast<float>(g.drawableHeight) / static_cast<float>(g.windowHeight)
                       : 1.0f;
  // With a 1280 by 720 window over 2560 by 1440 pixels, the top left point (0, 0) becomes (1,
  // 1439), and y = 719, the bottom row, becomes 1.
  return {(static_cast<float>(x) + 0.5f) * sx,
          (static_cast<float>(g.windowHeight - y) - 0.5f) * sy};
}

// SDL gives finger positions as fractions of the window, so only the drawable size matters: y =
// 0.25 on 1440 pixels becomes 1080 from the bottom.
Vector2 FingerToPixels(const SDL_TouchFingerEvent& e, const WindowGeometry& g) {
  return {e.x * static_cast<float>(g.drawableWidth),
          (1.0f - e.y) * static_cast<float>(g.drawableHeight)};
}

std::optional<MouseButton> ButtonOf(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    default:
      return std::nullopt;
  }
}

}  // namespace

void SdlInput::ReportDevices(InputSystem& input, int touchDevices) {
  input.SetConnected(InputDeviceKind::Touchscreen, touchDevices > 0);
}

std::optional<Key> SdlInput::KeyOf(SDL_Keycode key) {
  // The three range checks need Key to list its letters, digits and function keys without gaps, in
  // SDL's order: SDLK_c lies 2 past SDLK_a and so gives Key::A + 2.
  if (key >= SDLK_a && key <= SDLK_z)
    return static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LCTRL:
      return Key::LeftCtrl;
    case SDLK_RCTRL:
      return Key::RightCtrl;
    case SDLK_LALT:
      return Key::LeftAlt;
    case SDLK_RALT:
      return Key::RightAlt;
    case SDLK_LEFT:
      return Key::LeftArrow;
    case SDLK_RIGHT:
      return Key::RightArrow;
    case SDLK_UP:
      return Key::UpArrow;
    case SDLK_DOWN:
      return Key::DownArrow;
    default:
      return std::nullopt;
  }
}

std::optional<int> SdlInput::TouchIdOf(const SDL_TouchFingerEvent& event, bool down) {
  const auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) {
    return f.device == event.touchId && f.finger == event.fingerId;
  });
  // A second down for a finger already in the table keeps its touch id instead of adding another
  // entry.
  if (it != fingers_.end()) return it->touchId;
  // A finger first heard of on its way up or in motion came down outside the window.
  if (!down) return std::nullopt;
  // Tries 0, 1, 2 and so on until no finger holds the number: with 0 and 2 taken, the new finger
  // gets 1.
  int free = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(),
                     [free](const Finger& f) { return f.touchId == free; }))
    ++free;
  fingers_.push_back({event.touchId, event.fingerId, free});
  return free;
}

void SdlInput::Release(int touchId) {
  std::erase_if(fingers_, [touchId](const Finger& f) { return f.touchId == touchId; });
}

std::optional<RawInput> SdlInput::Translate(const SDL_Event& event,
                                            const WindowGeometry& geometry) {
  RawInput raw;
  switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Touches SDL makes from the mouse: the engine's own touch simulation does that.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
      const std::optional<int> id = TouchIdOf(event.tfinger, event.type == SDL_FINGERDOWN);
      if (!id) return std::nullopt;
      raw.touchId = *id;
      raw.position = FingerToPixels(event.tfinger, geometry);
      raw.kind = event.type == SDL_FINGERDOWN ? RawInput::Kind::TouchDown
                 : event.type == SDL_FINGERUP ? RawInput::Kind::TouchUp
                                              : RawInput::Kind::TouchMove;
      // The entry goes only after its id is copied into the event, so the release still names its
      // touch and the next finger down may reuse the number.
      if (event.type == SDL_FINGERUP) Release(*id);
      return raw;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      raw.kind = RawInput::Kind::MouseMove;
      raw.position = ToPixels(event.motion.x, event.motion.y, geometry);
      return raw;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      const std::optional<MouseButton> button = ButtonOf(event.button.button);
      if (!button) return std::nullopt;
      raw.kind = RawInput::Kind::MouseButton;
      // No position is filled in for a button; among mouse events, motion alone carries the
      // pointer's place.
      raw.button = *button;
      raw.down = event.type == SDL_MOUSEBUTTONDOWN;
      return raw;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      // A flipped wheel reports its values reversed, and the sign turns them back: a preciseY of
      // 1.5 becomes -1.5.
      const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      raw.kind = RawInput::Kind::MouseScroll;
      // For a scroll, position holds the distance turned on each axis, not a place in the window,
      // so it is not scaled to pixels.
      raw.position = Vector2{event.wheel.preciseX, event.wheel.preciseY} * sign;
      return raw;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Held keys repeat in SDL; the engine wants one press and one release.
      if (event.key.repeat != 0 || event.key.keysym.sym == SDLK_F11) return std::nullopt;
      const std::optional<Key> key = KeyOf(event.key.keysym.sym);
      if (!key) return std::nullopt;
      raw.kind = event.type == SDL_KEYDOWN ? RawInput::Kind::KeyDown : RawInput::Kind::KeyUp;
      raw.key = *key;
      return raw;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace engine
