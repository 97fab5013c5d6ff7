#pragma once
// A box-shaped collider: a centre and a size in the object's own space, placed in
// the world by the object's position, rotation and lossy scale. Rays hit its
// faces from outside only; a ray that starts inside the box passes out of it, so a
// probe cast from within an object does not find that object.

#include "engine/core/math.h"
#include "engine/physics/ray.h"
#include "engine/scene/component.h"

namespace engine {

class BoxCollider final : public Component {
 public:
  [[nodiscard]] Vector3 Center() const { return center_; }
  void SetCenter(Vector3 center) { center_ = center; }
  [[nodiscard]] Vector3 Size() const { return size_; }
  // A negative size is logged and taken as its absolute value.
  void SetSize(Vector3 size);

  // Where the box is in the world: its centre, its turn and half its extent along
  // each of its own axes.
  struct WorldBox {
    Vector3 center;
    Quaternion rotation;
    Vector3 halfExtents;

    // Fills point, normal and distance of a hit; the caller fills in whom it belongs to.
    [[nodiscard]] bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const;
  };
  [[nodiscard]] WorldBox GetWorldBox() const;

  // Tests this box alone, whatever its layer or state.
  [[nodiscard]] bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    return GetWorldBox().IntersectRay(ray, maxDistance, hit);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector3 center_{};
  Vector3 size_ = Vector3::One();
};

}  // namespace engine
