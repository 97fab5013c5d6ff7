#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/collider_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

void BoxCollider::SetSize(Vector3 size) {
  if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
    Log::Warning("A box collider on '" + Owner().Name() +
                 "' was given a negative size; its absolute value is used.");
    size = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
  }
  size_ = size;
}

BoxCollider::WorldBox BoxCollider::GetWorldBox() const {
  // One walk up the parents, placing the centre as Transform::TransformPoint does and
  // gathering the turn and the lossy scale on the way; raycasts do this for every box.
  const Transform* t = &GetTransform();
  Vector3 center =
      t->LocalPosition() + t->LocalRotation() * Vector3::Scale(t->LocalScale(), center_);
  Quaternion rotation = t->LocalRotation();
  Vector3 scale = t->LocalScale();
  for (const Transform* p = t->Parent(); p; p = p->Parent()) {
    center = p->LocalPosition() + p->LocalRotation() * Vector3::Scale(p->LocalScale(), center);
    rotation = p->LocalRotation() * rotation;
    scale = Vector3::Scale(p->LocalScale(), scale);
  }
  const Vector3 half = Vector3::Scale(scale, size_) * 0.5f;
  // A mirrored object still has a box of the same extent.
  return {center, rotation, {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)}};
}

bool BoxCollider::WorldBox::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  // Most boxes of a board are nowhere near a given ray: rule them out by their
  // bounding sphere before turning the ray into the box's frame.
  const Vector3 toCenter = center - ray.origin;
  const float along = Vector3::Dot(toCenter, ray.direction);
  const float reach = Vector3::Dot(halfExtents, halfExtents);
  if (Vector3::Dot(toCenter, toCenter) - along * along > reach) return false;
  if (along > maxDistance && (along - maxDistance) * (along - maxDistance) > reach) return false;

  const Quaternion toLocal = rotation.Inverse();
  // In the box's own frame the test is against an axis-aligned box about the origin;
  // turning both the ray and the box keeps distances unchanged.
  const Vector3 origin = toLocal * (ray.origin - center);
  const Vector3 direction = toLocal * ray.direction;
  const Vector3 half = halfExtents;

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
