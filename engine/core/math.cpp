/*
 * Recovers Euler angles from a unit quaternion by reading the needed elements of its rotation
 * matrix, then wraps negative angles by a full turn, so -90 becomes 270.
 */
#include "engine/core/math.h"

namespace engine {

Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler(x, y, z) = Ry * Rx * Rz.
  const float sinX = 2.0f * (w * x - y * z);
  float ex;
  float ey;
  float ez;
  // With x at a quarter turn, y and z turn about the same axis; z is set to 0 and y takes the
  // whole turn.
  if (std::fabs(sinX) >= 0.99999f) {
    ex = std::copysign(std::numbers::pi_v<float> / 2.0f, sinX);
    ey = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * -1.0f;
    ez = 0.0f;
  } else {
    ex = std::asin(sinX);
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
  }
  auto wrap = [](float deg) { return deg < 0.0f ? deg + 360.0f : deg; };
  return {wrap(ex * kRadToDeg), wrap(ey * kRadToDeg), wrap(ez * kRadToDeg)};
}

}  // namespace engine
