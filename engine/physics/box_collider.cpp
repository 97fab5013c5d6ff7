#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/collider_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

void BoxCollider::SetSize(Vector3 size) {
  if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
    Log::Warning("A box collider on '" + Owner().Name() + "' was given a negative size; its absolute value is used.");
    size = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
  }
  size_ = size;
}

Vector3 BoxCollider::WorldCenter() const { return GetTransform().TransformPoint(center_); }

Vector3 BoxCollider::WorldHalfExtents() const {
  const Vector3 scaled = Vector3::Scale(GetTransform().LossyScale(), size_) * 0.5f;
  // A mirrored object still has a box of the same extent.
  return {std::fabs(scaled.x), std::fabs(scaled.y), std::fabs(scaled.z)};
}

bool BoxCollider::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  const Transform& transform = GetTransform();
  const Quaternion rotation = transform.Rotation();
  const Quaternion toLocal = rotation.Inverse();
  // In the box's own frame the test is against an axis-aligned box about the origin;
  // turning both the ray and the box keeps distances unchanged.
  const Vector3 origin = toLocal * (ray.origin - WorldCenter());
  const Vector3 direction = toLocal * ray.direction;
  const Vector3 half = WorldHalfExtents();

  const float o[3] = {origin.x, origin.y, origin.z};
  const float d[3] = {direction.x, direction.y, direction.z};
  const float h[3] = {half.x, half.y, half.z};
  float enter = -INFINITY;
  float exit = INFINITY;
  int enterAxis = -1;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(d[axis]) < 1e-12f) {
      if (std::fabs(o[axis]) > h[axis]) return false;
      continue;
    }
    float nearT = (-h[axis] - o[axis]) / d[axis];
    float farT = (h[axis] - o[axis]) / d[axis];
    if (nearT > farT) std::swap(nearT, farT);
    if (nearT > enter) {
      enter = nearT;
      enterAxis = axis;
    }
    if (farT < exit) exit = farT;
    if (enter > exit) return false;
  }
  if (enterAxis < 0 || enter < 0.0f || enter > maxDistance) return false;

  Vector3 localNormal{};
  const float outward = d[enterAxis] > 0.0f ? -1.0f : 1.0f;
  if (enterAxis == 0) localNormal.x = outward;
  if (enterAxis == 1) localNormal.y = outward;
  if (enterAxis == 2) localNormal.z = outward;
  hit.distance = enter;
  hit.point = ray.GetPoint(enter);
  hit.normal = rotation * localNormal;
  return true;
}

void BoxCollider::OnEnable() { GetWorld().Extensions().Get<ColliderRegistry>().Add(*this); }

void BoxCollider::OnDisable() { GetWorld().Extensions().Get<ColliderRegistry>().Remove(*this); }

}  // namespace engine
