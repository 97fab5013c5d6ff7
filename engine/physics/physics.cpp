/*
 * Tests the registered colliders one by one against a limit that shrinks with each nearer hit,
 * then climbs the parents of the winner for the body to report. The caller's hit is written only
 * on success.
 */
#include "engine/physics/physics.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider_registry.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

bool Physics::Raycast(const World& world, const Ray& ray, float maxDistance, LayerMask layerMask,
                      RaycastHit& hit) {
  // A direction is either unit length or zero, so 0.5 tells them apart despite rounding.
  if (ray.direction.Length() < 0.5f) {
    Log::Warning("A raycast was asked for along a ray without direction; it hits nothing.");
    return false;
  }
  // Written as a negation so that NaN is refused too; zero and infinity pass.
  if (!(maxDistance >= 0.0f)) {
    Log::Warning("A raycast was asked for with a negative or undefined length; it hits nothing.");
    return false;
  }
  const ColliderRegistry* registry = world.Extensions().Find<ColliderRegistry>();
  if (!registry) return false;

  BoxCollider* nearest = nullptr;
  RaycastHit best;
  float limit = maxDistance;
  for (const Ref<BoxCollider>& ref : registry->Colliders()) {
    BoxCollider* collider = ref.Get();
    if (!collider || collider->IsBeingDestroyed() || !layerMask.Contains(collider->Owner().Layer()))
      continue;
    RaycastHit candidate;
    if (!collider->IntersectRay(ray, limit, candidate)) continue;
    // On a tie the earlier collider stays. The null check is needed because best.distance starts
    // at 0 and would refuse the first hit.
    if (nearest && candidate.distance >= best.distance) continue;
    nearest = collider;
    best = candidate;
    limit = candidate.distance;
  }
  if (!nearest) return false;

  best.collider = nearest;
  best.object = &nearest->Owner();
  // Starts at the collider's own object, so with nested bodies the innermost is reported.
  for (GameObject* o = &nearest->Owner(); o; o = o->Parent()) {
    if (Rigidbody* body = o->GetComponent<Rigidbody>()) {
      best.rigidbody = body;
      best.object = o;
      break;
    }
  }
  hit = best;
  return true;
}

}  // namespace engine
