#pragma once
// Turns SDL's touch, mouse and keyboard events into the engine's raw input:
// positions become drawable pixels with y growing upwards, SDL's finger ids
// become small touch ids from 0, and the mouse events SDL makes up for a touch
// are dropped, because the touch itself already acts.

#include <cstdint>
#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/input/raw_input.h"

namespace engine {

class InputSystem;

// The window in screen points and its drawable in pixels; they differ on HiDPI.
struct WindowGeometry {
  int windowWidth = 0;
  int windowHeight = 0;
  int drawableWidth = 0;
  int drawableHeight = 0;
};

class SdlInput {
 public:
  // Tells the input system which devices there are: the touchscreen only where
  // SDL sees one. Whether the mouse then plays as a finger is the game's to
  // decide (its global input manager), not the backend's.
  static void ReportDevices(InputSystem& input, int touchDevices);

  // The raw input an event stands for, or nothing for an event that is not input
  // or must not act. F11 belongs to the window and is not passed on.
  [[nodiscard]] std::optional<RawInput> Translate(const SDL_Event& event,
                                                  const WindowGeometry& geometry);

  [[nodiscard]] static std::optional<Key> KeyOf(SDL_Keycode key);

 private:
  struct Finger {
    SDL_TouchID device;
    SDL_FingerID finger;
    int touchId;
  };

  // The touch id of a finger, made (the lowest free) on its way down.
  [[nodiscard]] std::optional<int> TouchIdOf(const SDL_TouchFingerEvent& event, bool down);
  void Release(int touchId);

  std::vector<Finger> fingers_;
};

}  // namespace engine
