#pragma once
// Plane geometry of the interface layer: rectangles, the four borders of a
// nine-slice picture, and the 2-D affine placements that carry a widget's own
// units to the screen's pixels (origin bottom-left, y up, as engine::Screen).

#include <algorithm>
#include <array>

#include "engine/core/math.h"

namespace engine {

struct Rect {
  float x = 0.0f;  // left
  float y = 0.0f;  // bottom
  float width = 0.0f;
  float height = 0.0f;

  [[nodiscard]] constexpr Vector2 Min() const { return {x, y}; }
  [[nodiscard]] constexpr Vector2 Max() const { return {x + width, y + height}; }
  [[nodiscard]] constexpr Vector2 Size() const { return {width, height}; }
  [[nodiscard]] constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges count as inside, so that two touching widgets leave no gap between them.
  [[nodiscard]] constexpr bool Contains(Vector2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  // The smallest rectangle that holds both.
  [[nodiscard]] constexpr Rect Union(const Rect& o) const {
    const Vector2 lo{std::min(x, o.x), std::min(y, o.y)};
    const Vector2 hi{std::max(Max().x, o.Max().x), std::max(Max().y, o.Max().y)};
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  // Sharing an edge counts, as in Contains.
  [[nodiscard]] constexpr bool Touches(const Rect& o) const {
    return x <= o.x + o.width && o.x <= x + width && y <= o.y + o.height && o.y <= y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

// Distances from the four edges, in pixels of the picture: the corners keep their
// size and the edges stretch one way only when a sliced picture is drawn larger.
struct Borders {
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;

  [[nodiscard]] constexpr bool IsZero() const {
    return left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f;
  }
  constexpr bool operator==(const Borders&) const = default;
};

// p' = (a c) p + (tx)
//      (b d)     (ty)
struct Affine2 {
  float a = 1.0f;
  float b = 0.0f;
  float c = 0.0f;
  float d = 1.0f;
  float tx = 0.0f;
  float ty = 0.0f;

  [[nodiscard]] static Affine2 Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  // Scale first, then a turn about the origin (degrees, counter-clockwise), then the move.
  [[nodiscard]] static Affine2 Placement(Vector2 translation, float degrees, Vector2 scale);

  [[nodiscard]] constexpr Vector2 Apply(Vector2 p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
  }
  // This after other: (this * other).Apply(p) == this->Apply(other.Apply(p)).
  [[nodiscard]] constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  // False for a placement that squashes to a line or a point (a zero scale).
  [[nodiscard]] bool Invert(Affine2& out) const;
};

// Corners in the order bottom-left, top-left, top-right, bottom-right.
using Corners = std::array<Vector2, 4>;

// The upright rectangle round four corners, however they are turned.
[[nodiscard]] Rect BoundsOf(const Corners& corners);

}  // namespace engine
