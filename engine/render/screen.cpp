/*
 * Guards the one shared screen size: width and height change together or not at all, and a zero
 * height never reaches the aspect's division.
 */
#include "engine/render/screen.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

void Screen::SetSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Warning("Screen size " + std::to_string(width) + "x" + std::to_string(height) +
                 " is not positive; the screen stays " + std::to_string(width_) + "x" +
                 std::to_string(height_) + ".");
    return;
  }
  width_ = width;
  height_ = height;
}

}  // namespace engine
