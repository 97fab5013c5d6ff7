#pragma once
// Four-component vectors and 4x4 matrices for cameras and drawing. Matrices are
// stored column by column, the layout OpenGL takes without transposing, and act on
// column vectors: (A * B) * p applies B first.

#include <array>

#include "engine/core/math.h"

namespace engine {

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr bool operator==(const Vector4&) const = default;
};

class Matrix4 {
 public:
  // Column-major elements: element (row, column) is m[column * 4 + row].
  std::array<float, 16> m{};

  [[nodiscard]] static constexpr Matrix4 Identity() {
    Matrix4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
    return r;
  }
  [[nodiscard]] static constexpr Matrix4 Translate(Vector3 t) {
    Matrix4 r = Identity();
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
  }
  [[nodiscard]] static constexpr Matrix4 Scale(Vector3 s) {
    Matrix4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    r.m[15] = 1.0f;
    return r;
  }
  [[nodiscard]] static Matrix4 Rotate(Quaternion q);
  // Translation * rotation * scale: the placement of an object in its parent.
  [[nodiscard]] static Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

  // Projections into OpenGL clip space (depth -1 at near, +1 at far) from a view
  // space that looks down its -z axis.
  [[nodiscard]] static Matrix4 Perspective(float fieldOfViewDeg, float aspect, float nearPlane,
                                           float farPlane);
  [[nodiscard]] static Matrix4 Orthographic(float left, float right, float bottom, float top,
                                            float nearPlane, float farPlane);

  [[nodiscard]] constexpr float At(int row, int column) const { return m[column * 4 + row]; }
  constexpr float& At(int row, int column) { return m[column * 4 + row]; }

  [[nodiscard]] constexpr Matrix4 operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int c = 0; c < 4; ++c) {
      for (int row = 0; row < 4; ++row) {
        float sum = 0.0f;
        for (int k = 0; k < 4; ++k) sum += At(row, k) * o.At(k, c);
        r.At(row, c) = sum;
      }
    }
    return r;
  }
  [[nodiscard]] constexpr Vector4 operator*(Vector4 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z + At(0, 3) * v.w,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z + At(1, 3) * v.w,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z + At(2, 3) * v.w,
            At(3, 0) * v.x + At(3, 1) * v.y + At(3, 2) * v.z + At(3, 3) * v.w};
  }
  // A point with w = 1, divided by the resulting w (a projection's perspective divide).
  [[nodiscard]] Vector3 MultiplyPoint(Vector3 p) const;
};

}  // namespace engine
