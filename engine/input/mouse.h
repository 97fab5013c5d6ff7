#pragma once
// The mouse as the game sees it in one frame: where it is, how far it moved since
// the last frame, how far the wheel turned, and its three buttons. Positions are
// screen pixels with y growing upwards.

#include <array>
#include <cstddef>

#include "engine/core/math.h"
#include "engine/input/button_state.h"

namespace engine {

enum class MouseButton { Left, Right, Middle };

class Mouse {
 public:
  [[nodiscard]] Vector2 Position() const { return position_; }
  // Movement since the previous frame.
  [[nodiscard]] Vector2 Delta() const { return position_ - frameStartPosition_; }
  // Wheel movement during this frame.
  [[nodiscard]] Vector2 Scroll() const { return scroll_; }

  [[nodiscard]] const ButtonState& Button(MouseButton button) const {
    return buttons_[Index(button)];
  }
  [[nodiscard]] const ButtonState& LeftButton() const { return Button(MouseButton::Left); }
  [[nodiscard]] const ButtonState& RightButton() const { return Button(MouseButton::Right); }
  [[nodiscard]] const ButtonState& MiddleButton() const { return Button(MouseButton::Middle); }

 private:
  friend class InputSystem;

  static std::size_t Index(MouseButton button) { return static_cast<std::size_t>(button); }

  void BeginFrame();
  void MoveTo(Vector2 position) { position_ = position; }
  void AddScroll(Vector2 delta) { scroll_ += delta; }
  void SetButton(MouseButton button, bool down);

  Vector2 position_;
  Vector2 frameStartPosition_;
  Vector2 scroll_;
  std::array<ButtonState, 3> buttons_{};
};

}  // namespace engine
