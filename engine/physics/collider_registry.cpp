/*
 * Holds the raycast targets as references. Removal compares ids and keeps the order of the rest,
 * on which ties depend.
 */
#include "engine/physics/collider_registry.h"

#include <algorithm>

#include "engine/physics/box_collider.h"

namespace engine {

void ColliderRegistry::Add(BoxCollider& collider) { colliders_.emplace_back(collider); }

void ColliderRegistry::Remove(const BoxCollider& collider) {
  const RefId id = collider.Id();
  std::erase_if(colliders_, [id](const Ref<BoxCollider>& ref) { return ref.Id() == id; });
}

}  // namespace engine
