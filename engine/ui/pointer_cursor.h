#pragma once
// The mouse pointer's look, as the game asks for it: the system arrow, or a
// picture with the point in it that clicks (its hot spot, in the picture's pixels
// from the top-left corner). Like Screen, it is the one pointer of the process;
// the window backend shows each new request with the system's colour cursors,
// and headless runs only keep it, so tests see what the window would show.

#include <cstdint>
#include <memory>

#include "engine/assets/png_file.h"
#include "engine/core/math.h"

namespace engine {

// A hardware pointer is the system's own; a software one would be drawn by the
// game a frame late. The window backend shows both through the system, where a
// colour cursor follows the mouse without lag.
enum class CursorMode { Auto, ForceSoftware };

struct CursorRequest {
  // Null for the system arrow.
  std::shared_ptr<const RgbaImage> picture;
  Vector2 hotSpot;
  CursorMode mode = CursorMode::Auto;
  // Counts up with every request, so the backend applies each one once.
  std::uint64_t revision = 0;
};

class PointerCursor {
 public:
  static void Set(std::shared_ptr<const RgbaImage> picture, Vector2 hotSpot, CursorMode mode);
  static void SetArrow(Vector2 hotSpot = {}, CursorMode mode = CursorMode::Auto) {
    Set(nullptr, hotSpot, mode);
  }
  [[nodiscard]] static const CursorRequest& Current() { return current_; }
  [[nodiscard]] static bool IsArrow() { return current_.picture == nullptr; }

  // The game's hand, painted here so that nothing has to be found at start; its
  // hot spot is the tip of the pointing finger.
  static constexpr int kHandSize = 32;
  static constexpr Vector2 kHandHotSpot{11.0f, 1.0f};
  [[nodiscard]] static std::shared_ptr<const RgbaImage> Hand();

 private:
  static inline CursorRequest current_;
};

}  // namespace engine
