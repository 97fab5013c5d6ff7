/*
 * Computes the icon pixel by pixel from signed distances, which are negative inside a shape. Cover
 * turns a distance into a soft-edged amount, and Over blends the shape's colour onto the layers
 * below by that amount. Paint stacks background, tiles and cloud in that order, and lengths scale
 * with the requested size, so proportions hold at other sizes.
 */
#include "engine/backend/sdl/window_icon.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace engine {
namespace {

// Coverage of a shape from its signed distance in pixels: 1 inside, 0 outside,
// a one-pixel ramp at the edge.
float Cover(float distance) { return Clamp01(0.5f - distance); }

// Shrinks the square by the corner radius, measures the distance to that inner square, then
// subtracts the radius to grow it back with round corners. The hypot term counts only outside the
// inner square, the fmin term only inside it.
float RoundedSquare(float x, float y, float centre, float half, float radius) {
  const float qx = std::fabs(x - centre) - (half - radius);
  const float qy = std::fabs(y - centre) - (half - radius);
  const float outside = std::hypot(std::fmax(qx, 0.0f), std::fmax(qy, 0.0f));
  return outside + std::fmin(std::fmax(qx, qy), 0.0f) - radius;
}

float Circle(float x, float y, float cx, float cy, float r) {
  return std::hypot(x - cx, y - cy) - r;
}

// Color::Lerp does not clamp, so the amount is held to 0..1 here before the upper colour's own
// alpha weakens it.
Color Over(Color below, Color above, float amount) {
  return Color::Lerp(below, above, Clamp01(amount) * above.a);
}

}  // namespace

RgbaImage WindowIcon::Paint(int size) {
  const float s = static_cast<float>(size);
  constexpr Color kBack{0.98f, 0.62f, 0.25f, 1.0f};
  constexpr Color kTileLight{0.55f, 0.80f, 0.35f, 1.0f};
  constexpr Color kTileDark{0.38f, 0.66f, 0.27f, 1.0f};
  constexpr Color kCloud{0.72f, 0.62f, 0.86f, 1.0f};
  RgbaImage image;
  image.width = image.height = size;
  image.pixels.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
  for (int row = 0; row < size; ++row) {
    for (int column = 0; column < size; ++column) {
      // Sampled at the pixel's centre, so the shapes sit symmetrically on the grid.
      const float x = static_cast<float>(column) + 0.5f;
      const float y = static_cast<float>(row) + 0.5f;
      const float back = Cover(RoundedSquare(x, y, s * 0.5f, s * 0.48f, s * 0.18f));
      Color c = kBack;
      // A 3 x 3 board with a gap between its tiles.
      const float boardLow = s * 0.2f;
      const float tile = s * 0.2f;
      for (int ty = 0; ty < 3; ++ty) {
        for (int tx = 0; tx < 3; ++tx) {
          const float cx = boardLow + tile * (static_cast<float>(tx) + 0.5f);
          const float cy = boardLow + s * 0.08f + tile * (static_cast<float>(ty) + 0.5f);
          // The larger axis distance gives a square. At size 64 a tile cell is 12.8 pixels and the
          // half-width 5.632, which leaves a gap of about 1.5 pixels between neighbours.
          const float d = std::fmax(std::fabs(x - cx), std::fabs(y - cy)) - tile * 0.44f;
          c = Over(c, (tx + ty) % 2 ? kTileDark : kTileLight, Cover(d));
        }
      }
      // Three puffs make the cloud.
      const float cloud = std::fmin(std::fmin(Circle(x, y, s * 0.66f, s * 0.24f, s * 0.13f),
                                              Circle(x, y, s * 0.79f, s * 0.28f, s * 0.10f)),
                                    Circle(x, y, s * 0.55f, s * 0.29f, s * 0.09f));
      c = Over(c, kCloud, Cover(cloud));
      // Alpha comes from the background square alone, so tiles and cloud are cut off at its
      // rounded outline. The colour channels are not multiplied by it.
      c.a = back;
      std::uint8_t* out =
          &image.pixels[(static_cast<std::size_t>(row) * static_cast<std::size_t>(size) +
                         static_cast<std::size_t>(column)) *
                        4];
      out[0] = static_cast<std::uint8_t>(std::lround(Clamp01(c.r) * 255.0f));
      out[1] = static_cast<std::uint8_t>(std::lround(Clamp01(c.g) * 255.0f));
      out[2] = static_cast<std::uint8_t>(std::lround(Clamp01(c.b) * 255.0f));
      out[3] = static_cast<std::uint8_t>(std::lround(Clamp01(c.a) * 255.0f));
    }
  }
  return image;
}

}  // namespace engine
