#pragma once
// A ray, and what a raycast reports when the ray meets a collider. Distances along
// a ray are world units from its origin; its direction is always unit length (or
// zero when it was made from a zero vector, which raycasts refuse).

#include "engine/core/math.h"
#include "engine/scene/ref.h"

namespace engine {

class BoxCollider;
class GameObject;
class Rigidbody;

struct Ray {
  Vector3 origin;
  Vector3 direction;

  Ray() = default;
  Ray(Vector3 from, Vector3 towards) : origin(from), direction(towards.Normalized()) {}

  // Straight down from a point: how a piece cell looks for the tile under it.
  [[nodiscard]] static Ray Downward(Vector3 from) { return {from, Vector3::Down()}; }
  [[nodiscard]] Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
  Vector3 point;
  Vector3 normal;  // of the face the ray entered, in world space
  float distance = 0.0f;
  Ref<BoxCollider> collider;
  // The object of the rigidbody the collider belongs to, or else the collider's own.
  Ref<GameObject> object;
  Ref<Rigidbody> rigidbody;  // empty when the collider belongs to none
};

}  // namespace engine
