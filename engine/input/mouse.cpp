/*
 * Rolls the mouse over to a new frame and records button changes.
 */
#include "engine/input/mouse.h"

namespace engine {

void Mouse::BeginFrame() {
  // Delta() measures from here, so this must precede the frame's moves.
  frameStartPosition_ = position_;
  scroll_ = {};
  for (ButtonState& button : buttons_) button.BeginFrame();
}

void Mouse::SetButton(MouseButton button, bool down) {
  ButtonState& state = buttons_[Index(button)];
  if (down) {
    state.Press();
  } else {
    state.Release();
  }
}

}  // namespace engine
