#pragma once
// The per-frame state of one button or key: held now, and whether it went down or
// up during this frame. Both edges can be set in one frame when a press is shorter
// than the frame.

namespace engine {

class ButtonState {
 public:
  [[nodiscard]] bool IsPressed() const { return pressed_; }
  [[nodiscard]] bool WasPressedThisFrame() const { return pressedThisFrame_; }
  [[nodiscard]] bool WasReleasedThisFrame() const { return releasedThisFrame_; }

 private:
  friend class Mouse;
  friend class Keyboard;

  void Press() {
    if (pressed_) return;
    pressed_ = true;
    pressedThisFrame_ = true;
  }
  void Release() {
    if (!pressed_) return;
    pressed_ = false;
    releasedThisFrame_ = true;
  }
  void BeginFrame() {
    pressedThisFrame_ = false;
    releasedThisFrame_ = false;
  }

  bool pressed_ = false;
  bool pressedThisFrame_ = false;
  bool releasedThisFrame_ = false;
};

}  // namespace engine
