/*
 * Builds rotation, placement and projection matrices through At(row, column), so the formulas read
 * in row order although storage is by column. A projection leaves its divisor in w, and
 * MultiplyPoint carries out the division.
 */
#include "engine/core/matrix4.h"

#include <cmath>
#include <limits>

namespace engine {

// Expands the quaternion product into matrix elements. It expects unit length; otherwise the
// result would also distort.
Matrix4 Matrix4::Rotate(Quaternion q) {
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4 r = Identity();
  r.At(0, 0) = 1.0f - 2.0f * (yy + zz);
  r.At(0, 1) = 2.0f * (xy - wz);
  r.At(0, 2) = 2.0f * (xz + wy);
  r.At(1, 0) = 2.0f * (xy + wz);
  r.At(1, 1) = 1.0f - 2.0f * (xx + zz);
  r.At(1, 2) = 2.0f * (yz - wx);
  r.At(2, 0) = 2.0f * (xz - wy);
  r.At(2, 1) = 2.0f * (yz + wx);
  r.At(2, 2) = 1.0f - 2.0f * (xx + yy);
  return r;
}

Matrix4 Matrix4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  // Scale acts first, along the object's own axes, and translation last, so the position is
  // neither scaled nor turned.
  return Translate(position) * Rotate(rotation) * Scale(scale);
}

Matrix4 Matrix4::Perspective(float fieldOfViewDeg, float aspect, float nearPlane, float farPlane) {
  const float f = 1.0f / std::tan(fieldOfViewDeg * kDegToRad * 0.5f);
  // Starts from zeros, not the identity, because element (3, 3) must stay 0 for w to depend on
  // depth alone.
  Matrix4 r;
  r.At(0, 0) = f / aspect;
  r.At(1, 1) = f;
  // With near 1 and far 3 these two elements are -2 and -3: z = -1 gives -1 / 1 = -1, and z = -3
  // gives 3 / 3 = 1.
  r.At(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
  r.At(2, 3) = 2.0f * farPlane * nearPlane / (nearPlane - farPlane);
  // Makes w equal to -z, the distance in front of the eye, so farther points shrink.
  r.At(3, 2) = -1.0f;
  return r;
}

Matrix4 Matrix4::Orthographic(float left, float right, float bottom, float top, float nearPlane,
                              float farPlane) {
  Matrix4 r = Identity();
  r.At(0, 0) = 2.0f / (right - left);
  r.At(1, 1) = 2.0f / (top - bottom);
  r.At(2, 2) = -2.0f / (farPlane - nearPlane);
  // Shifts the range's centre to 0: for left 0 and right 800, x = 0 lands on -1 and x = 800 on 1.
  r.At(0, 3) = -(right + left) / (right - left);
  r.At(1, 3) = -(top + bottom) / (top - bottom);
  r.At(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
  return r;
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
  const Vector4 h = *this * Vector4{p.x, p.y, p.z, 1.0f};
  // A point on the eye plane has w = 0; keep the sign so it lands far off, not at NaN.
  constexpr float kTiny = std::numeric_limits<float>::min();
  const float w = std::fabs(h.w) < kTiny ? std::copysign(kTiny, h.w) : h.w;
  return {h.x / w, h.y / w, h.z / w};
}

}  // namespace engine
