#pragma once
// The keyboard as the game sees it in one frame, and the names keys go by in
// bindings ("<Keyboard>/leftArrow") and in input scripts ("key-down space").
// Names are matched without regard to case.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/input/button_state.h"

namespace engine {

// clang-format off
enum class Key {
  Space, Enter, Escape, Tab, Backspace,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Count
};
// clang-format on

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

// "leftArrow", "f11", "a", "digit1" (also "1"), "enter" (also "return").
[[nodiscard]] std::optional<Key> KeyFromName(std::string_view name);
[[nodiscard]] std::string_view KeyName(Key key);

class Keyboard {
 public:
  [[nodiscard]] const ButtonState& GetKey(Key key) const { return keys_[Index(key)]; }
  [[nodiscard]] const ButtonState& operator[](Key key) const { return GetKey(key); }

 private:
  friend class InputSystem;

  static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

  void BeginFrame() {
    for (ButtonState& key : keys_) key.BeginFrame();
  }
  void SetKey(Key key, bool down) {
    if (down) {
      keys_[Index(key)].Press();
    } else {
      keys_[Index(key)].Release();
    }
  }

  std::array<ButtonState, kKeyCount> keys_{};
};

}  // namespace engine
