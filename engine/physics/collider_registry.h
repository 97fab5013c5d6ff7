#pragma once
// The colliders of one world that raycasts may hit: those that are enabled on
// active objects. Colliders add themselves when enabled and leave when disabled,
// so a raycast never has to search the whole scene.

#include <vector>

#include "engine/scene/ref.h"

namespace engine {

class BoxCollider;

class ColliderRegistry {
 public:
  void Add(BoxCollider& collider);
  void Remove(const BoxCollider& collider);
  // In the order they were enabled, which settles ties between equal distances.
  [[nodiscard]] const std::vector<Ref<BoxCollider>>& Colliders() const { return colliders_; }

 private:
  std::vector<Ref<BoxCollider>> colliders_;
};

}  // namespace engine
