#pragma once
// Raycasts against the box colliders of a world: the nearest hit along a ray,
// within a length and a layer mask. Only enabled colliders on active objects that
// are not about to be destroyed take part.

#include <limits>

#include "engine/physics/layer_mask.h"
#include "engine/physics/ray.h"

namespace engine {

class World;

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest hit within maxDistance on the layers of layerMask; on equal
  // distances the collider enabled first wins. A ray without direction or a
  // negative length is logged and hits nothing.
  [[nodiscard]] static bool Raycast(const World& world, const Ray& ray, float maxDistance,
                                    LayerMask layerMask, RaycastHit& hit);
  [[nodiscard]] static bool Raycast(const World& world, const Ray& ray, RaycastHit& hit,
                                    float maxDistance = kInfinity,
                                    LayerMask layerMask = LayerMask::DefaultRaycastLayers()) {
    return Raycast(world, ray, maxDistance, layerMask, hit);
  }
};

}  // namespace engine
