#include "engine/render/view_frustum.h"

namespace engine {

ViewFrustum ViewFrustum::Of(const Matrix4& viewProjection) {
  // A point p is shown when -w <= x, y, z <= w in clip space, w being row 3 of the
  // matrix times p: each bound is one plane, (row 3 +- row i) . p >= 0.
  auto row = [&](int r) {
    return Vector4{viewProjection.At(r, 0), viewProjection.At(r, 1), viewProjection.At(r, 2),
                   viewProjection.At(r, 3)};
  };
  const Vector4 w = row(3);
  ViewFrustum frustum;
  for (int axis = 0; axis < 3; ++axis) {
    const Vector4 a = row(axis);
    for (int side = 0; side < 2; ++side) {
      const float sign = side == 0 ? 1.0f : -1.0f;
      frustum.planes_[static_cast<std::size_t>(axis * 2 + side)] = {
          {w.x + sign * a.x, w.y + sign * a.y, w.z + sign * a.z}, w.w + sign * a.w};
    }
  }
  return frustum;
}

bool ViewFrustum::MaySee(Vector3 low, Vector3 high) const {
  for (const Plane& plane : planes_) {
    // The box's corner farthest along the plane's inward normal.
    const Vector3 inmost{plane.normal.x >= 0.0f ? high.x : low.x,
                         plane.normal.y >= 0.0f ? high.y : low.y,
                         plane.normal.z >= 0.0f ? high.z : low.z};
    if (Vector3::Dot(plane.normal, inmost) + plane.offset < 0.0f) return false;
  }
  return true;
}

}  // namespace engine
