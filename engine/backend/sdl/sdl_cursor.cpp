/*
 * Brings SDL's pointer in line with the latest request, working only when the request's revision
 * changes. Without a usable picture the default cursor returns; with one, the colour cursor made
 * last is shown again if picture and hot spot both match, and is otherwise replaced. That cursor
 * is owned here, so the destructor calls SDL and has to run before SDL_Quit.
 */
#include "engine/backend/sdl/sdl_cursor.h"

#include <algorithm>
#include <string>

#include <SDL.h>

#include "engine/core/log.h"

namespace engine {

SdlCursor::~SdlCursor() {
  if (made_) {
    SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_FreeCursor(made_);
  }
}

void SdlCursor::Apply(const CursorRequest& request) {
  if (request.revision == applied_) return;
  // Noted before the picture is tried, so one that fails is not tried and warned about again every
  // frame.
  applied_ = request.revision;
  const RgbaImage* picture = request.picture.get();
  if (!picture || picture->width <= 0 || picture->height <= 0 ||
      picture->pixels.size() != static_cast<std::size_t>(picture->width) * picture->height * 4) {
    SDL_SetCursor(SDL_GetDefaultCursor());
    showing_ = nullptr;
    return;
  }
  if (!made_ || madeFrom_ != request.picture || !(madeHotSpot_ == request.hotSpot)) {
    // SDL copies the pixels into the cursor, so the surface only lends them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(picture->pixels.data()), picture->width, picture->height, 32,
        picture->width * 4, SDL_PIXELFORMAT_RGBA32);
    // A hot spot outside the picture is refused by SDL; it is kept on its edge.
    const int x = std::clamp(static_cast<int>(request.hotSpot.x), 0, picture->width - 1);
    const int y = std::clamp(static_cast<int>(request.hotSpot.y), 0, picture->height - 1);
    SDL_Cursor* cursor = surface ? SDL_CreateColorCursor(surface, x, y) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (!cursor) {
      Log::Warning(std::string("The pointer's picture cannot be shown: ") + SDL_GetError() +
                   "; the arrow stays.");
      SDL_SetCursor(SDL_GetDefaultCursor());
      showing_ = nullptr;
      return;
    }
    SDL_SetCursor(cursor);
    // Freed only once the new cursor is set, since SDL falls back to the default when the cursor
    // in use is freed.
    if (made_) SDL_FreeCursor(made_);
    made_ = cursor;
    madeFrom_ = request.picture;
    madeHotSpot_ = request.hotSpot;
  } else {
    SDL_SetCursor(made_);
  }
  showing_ = made_;
}

}  // namespace engine
