#pragma once
// Shows the pointer the game asks for (PointerCursor) in the window: the system
// arrow, or a colour cursor made from the request's picture. The cursor last
// made is kept, so a pointer that goes back and forth between a button and the
// ground does not make a new one each time.

#include <cstdint>
#include <memory>

#include "engine/ui/pointer_cursor.h"

struct SDL_Cursor;

namespace engine {

class SdlCursor {
 public:
  SdlCursor() = default;
  SdlCursor(const SdlCursor&) = delete;
  SdlCursor& operator=(const SdlCursor&) = delete;
  ~SdlCursor();

  // Applies a request not applied yet. A picture SDL refuses leaves the arrow,
  // with one warning.
  void Apply(const CursorRequest& request);
  // Whether a colour cursor shows now (false: the system arrow).
  [[nodiscard]] bool ShowsPicture() const { return showing_ != nullptr; }

 private:
  std::uint64_t applied_ = 0;
  SDL_Cursor* made_ = nullptr;
  SDL_Cursor* showing_ = nullptr;
  std::shared_ptr<const RgbaImage> madeFrom_;
  Vector2 madeHotSpot_;
};

}  // namespace engine
