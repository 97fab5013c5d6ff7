#include "engine/ui/pointer_cursor.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Signed distance to a capsule from (ax, ay) to (bx, by) of radius r.
float Capsule(float x, float y, float ax, float ay, float bx, float by, float r) {
  const float px = x - ax;
  const float py = y - ay;
  const float dx = bx - ax;
  const float dy = by - ay;
  const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - dx * t, py - dy * t) - r;
}

float RoundedBox(float x, float y, float x0, float y0, float x1, float y1, float r) {
  const float qx = std::fabs(x - (x0 + x1) * 0.5f) - ((x1 - x0) * 0.5f - r);
  const float qy = std::fabs(y - (y0 + y1) * 0.5f) - ((y1 - y0) * 0.5f - r);
  return std::hypot(std::fmax(qx, 0.0f), std::fmax(qy, 0.0f)) + std::fmin(std::fmax(qx, qy), 0.0f) -
         r;
}

// The hand's shape in a 32-pixel square, y down: the index finger points up
// with its tip at the hot spot, the other three fingers curl on the palm's top,
// the thumb lies along its left side.
float HandDistance(float x, float y) {
  float d = Capsule(x, y, 11.0f, 4.5f, 11.0f, 17.0f, 3.5f);             // index finger
  d = std::fmin(d, Capsule(x, y, 16.0f, 14.0f, 16.0f, 18.0f, 3.2f));    // middle
  d = std::fmin(d, Capsule(x, y, 20.5f, 15.0f, 20.5f, 19.0f, 3.0f));    // ring
  d = std::fmin(d, Capsule(x, y, 24.5f, 16.5f, 24.5f, 20.0f, 2.7f));    // little
  d = std::fmin(d, Capsule(x, y, 4.5f, 17.0f, 8.5f, 23.0f, 3.0f));      // thumb
  d = std::fmin(d, RoundedBox(x, y, 7.5f, 17.0f, 27.0f, 30.5f, 4.5f));  // palm
  return d;
}

std::uint8_t Byte(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void PointerCursor::Set(std::shared_ptr<const RgbaImage> picture, Vector2 hotSpot,
                        CursorMode mode) {
  current_.picture = std::move(picture);
  current_.hotSpot = hotSpot;
  current_.mode = mode;
  ++current_.revision;
}

std::shared_ptr<const RgbaImage> PointerCursor::Hand() {
  static const std::shared_ptr<const RgbaImage> hand = [] {
    auto image = std::make_shared<RgbaImage>();
    image->width = image->height = kHandSize;
    image->pixels.reserve(kHandSize * kHandSize * 4);
    // White fill inside a dark outline 1.5 pixels wide, so it shows on any ground.
    for (int row = 0; row < kHandSize; ++row) {
      for (int column = 0; column < kHandSize; ++column) {
        const float d =
            HandDistance(static_cast<float>(column) + 0.5f, static_cast<float>(row) + 0.5f);
        const float shape = std::clamp(0.5f - (d - 1.5f), 0.0f, 1.0f);
        const float fill = std::clamp(0.5f - d, 0.0f, 1.0f);
        const float grey = 0.15f + 0.85f * fill;
        for (int channel = 0; channel < 3; ++channel) image->pixels.push_back(Byte(grey));
        image->pixels.push_back(Byte(shape));
      }
    }
    return image;
  }();
  return hand;
}

}  // namespace engine
