/*
 * Builds and inverts the affine placements of widgets and finds the bounds of turned rectangles.
 */
#include "engine/ui/ui_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

Affine2 Affine2::Placement(Vector2 translation, float degrees, Vector2 scale) {
  // Nearly every widget is upright; cos 0 and sin 0 are exact, so this is the same.
  if (degrees == 0.0f) return {scale.x, 0.0f, 0.0f, scale.y, translation.x, translation.y};
  const float radians = degrees * kDegToRad;
  const float cosine = std::cos(radians);
  const float sine = std::sin(radians);
  // The columns are the turned and scaled axes: at 90 degrees with scale (2, 1), b is 2 and c is
  // -1, so (1, 0) lands on (0, 2) before the move.
  return {cosine * scale.x, sine * scale.x, -sine * scale.y,
          cosine * scale.y, translation.x,  translation.y};
}

// Leaves out untouched on false. out must not be this same object: a is read again after out.a has
// been written.
bool Affine2::Invert(Affine2& out) const {
  const float determinant = a * d - b * c;
  if (std::fabs(determinant) < 1e-12f) return false;
  const float inv = 1.0f / determinant;
  out.a = d * inv;
  out.b = -b * inv;
  out.c = -c * inv;
  out.d = a * inv;
  out.tx = -(out.a * tx + out.c * ty);
  out.ty = -(out.b * tx + out.d * ty);
  return true;
}

Rect BoundsOf(const Corners& corners) {
  Vector2 lo = corners[0];
  Vector2 hi = corners[0];
  for (const Vector2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
