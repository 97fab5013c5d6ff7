#pragma once
// The window's icon, painted in code so that no picture has to be found at start:
// a little board of green tiles on a warm rounded square, with a stink cloud
// drifting over its corner.

#include "engine/assets/png_file.h"

namespace engine {

class WindowIcon {
 public:
  static constexpr int kSize = 64;

  // size x size RGBA pixels, top row first, with soft (antialiased) edges.
  [[nodiscard]] static RgbaImage Paint(int size = kSize);
};

}  // namespace engine
