#pragma once
// The space a view-projection matrix shows: six planes, a point inside all of
// which lands on screen between the near and far planes. The renderer leaves out
// whatever lies wholly outside it, so that the driver never shades, clips and
// throws away the triangles of things off screen.

#include <array>

#include "engine/core/math.h"
#include "engine/core/matrix4.h"

namespace engine {

class ViewFrustum {
 public:
  // The frustum of an OpenGL view-projection matrix (clip space -w to +w on every axis).
  [[nodiscard]] static ViewFrustum Of(const Matrix4& viewProjection);

  // False only when the axis-aligned box from low to high is wholly outside:
  // a box that crosses a corner of the frustum outside it may still count as seen,
  // which costs a draw but never hides anything.
  [[nodiscard]] bool MaySee(Vector3 low, Vector3 high) const;

 private:
  struct Plane {
    Vector3 normal;  // points inside
    float offset = 0.0f;
  };
  std::array<Plane, 6> planes_{};
};

}  // namespace engine
