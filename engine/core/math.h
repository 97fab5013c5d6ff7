/*
 * The arithmetic here works on plain values and returns new ones; only the compound assignments
 * change their operand. Quaternions are built from an angle and axis, combined by multiplication
 * and applied to vectors with the same operator, the right-hand factor acting first. Rotation and
 * inversion rely on unit length, which the code does not enforce on quaternions filled in by hand.
 * Interpolation does not clamp its factor, so callers that need 0 to 1 apply Clamp01 themselves.
 */
#pragma once
// Small value types for positions, directions, turns and colours. Angles in the
// interface are degrees, as designers write them; the maths inside uses radians.

#include <cmath>
#include <numbers>

namespace engine {

inline constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
inline constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  // Compares components exactly, without a tolerance, so results of different calculations may
  // differ by rounding alone.
  constexpr bool operator==(const Vector2&) const = default;
  [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y); }
  [[nodiscard]] static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
};

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  constexpr bool operator==(const Vector3&) const = default;

  [[nodiscard]] static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  [[nodiscard]] static constexpr float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
  }
  // The result is perpendicular to both inputs, and swapping them flips its sign: Cross(Right, Up)
  // is Forward, Cross(Up, Right) is -Forward.
  [[nodiscard]] static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  [[nodiscard]] float Length() const { return std::sqrt(Dot(*this, *this)); }
  // A vector too short to have a reliable direction gives zero instead of a division by almost
  // nothing, so the result is not always of length 1.
  [[nodiscard]] Vector3 Normalized() const {
    const float len = Length();
    return len > 1e-9f ? *this / len : Vector3{};
  }
  [[nodiscard]] static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Down() { return {0, -1, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
};

// A rotation as a unit quaternion.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  static constexpr Quaternion Identity() { return {}; }
  // Half the angle goes into the quaternion because rotating a vector applies it twice. 90 degrees
  // about Up gives about (0, 0.707, 0, 0.707), which turns Forward into Right.
  [[nodiscard]] static Quaternion AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
  }
  // Turns about z, then x, then y, the order designers expect from Euler angles.
  [[nodiscard]] static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
    // The rightmost factor acts first, so swapping these factors would change the turn order that
    // EulerAngles undoes.
    return AngleAxis(yDeg, Vector3::Up()) * AngleAxis(xDeg, Vector3::Right()) *
           AngleAxis(zDeg, Vector3::Forward());
  }
  [[nodiscard]] static Quaternion Euler(Vector3 degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
  }

  // Composes two turns: (a * b) * v equals a * (b * v) for unit quaternions. The order matters, as
  // turns about different axes generally do not commute.
  constexpr Quaternion operator*(Quaternion q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  constexpr Vector3 operator*(Vector3 v) const {
    // v' = v + 2w(q x v) + 2(q x (q x v))
    const Vector3 q{x, y, z};
    // Holding the doubled cross product once serves both terms of the formula. For 90 degrees
    // about Up and v = Forward, t is about (1.414, 0, 0); t * w adds (1, 0, 0) and the last cross
    // product adds (0, 0, -1), giving Right.
    const Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
  }
  // Negating the axis part reverses the turn. This is the true inverse only at unit length, since
  // nothing is divided by the squared length.
  [[nodiscard]] constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
  // Brings a quaternion back to unit length, for instance after rounding has built up over many
  // products; one of almost no length becomes the identity.
  [[nodiscard]] Quaternion Normalized() const {
    const float len = std::sqrt(x * x + y * y + z * z + w * w);
    return len > 1e-9f ? Quaternion{x / len, y / len, z / len, w / len} : Identity();
  }
  // Angle between two rotations, in degrees.
  [[nodiscard]] static float Angle(Quaternion a, Quaternion b) {
    // A quaternion and its negation are the same rotation, so the sign of the dot product is
    // dropped. Without that, equal rotations could measure 360 degrees apart.
    const float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    // Rounding can push the dot product just above 1, where acos would give NaN. A dot of 0.7071
    // gives 45 degrees, doubled to 90.
    return 2.0f * std::acos(std::fmin(d, 1.0f)) * kRadToDeg;
  }
  // Angles come back as an equivalent triple, not necessarily the one given to Euler: Euler(100,
  // 0, 0) returns about (80, 180, 180).
  [[nodiscard]] Vector3 EulerAngles() const;
};

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr bool operator==(const Color&) const = default;
  // Blends alpha like the other channels; t outside 0 to 1 extrapolates beyond the two colours.
  [[nodiscard]] static constexpr Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// NaN fails both comparisons and is returned unchanged.
[[nodiscard]] inline float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
[[nodiscard]] inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace engine
