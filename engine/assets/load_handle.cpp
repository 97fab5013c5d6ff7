/*
 * Handles loads that give a scene object: the load holds only a reference, so dropping the result
 * must destroy the instance through its world.
 */
#include "engine/assets/load_handle.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine::detail {

GameObject* LoadedValue<GameObject>::Get(const Ref<GameObject>& stored) { return stored.Get(); }

template <>
void LoadOperation<GameObject>::DropResult() {
  if (GameObject* instance = result.Get()) instance->GetWorld().Destroy(*instance);
  result = {};
  completed.Clear();
}

}  // namespace engine::detail
