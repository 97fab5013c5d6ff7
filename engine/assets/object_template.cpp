#include "engine/assets/object_template.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

GameObject& ObjectTemplate::Instantiate(World& world) const {
  return Build(world, nullptr, nullptr, nullptr);
}

GameObject& ObjectTemplate::Instantiate(GameObject& parent) const {
  return Build(parent.GetWorld(), &parent, nullptr, nullptr);
}

GameObject& ObjectTemplate::Instantiate(World& world, Vector3 position, Quaternion rotation,
                                        GameObject* parent) const {
  return Build(world, parent, &position, &rotation);
}

GameObject& ObjectTemplate::Build(World& world, GameObject* parent, const Vector3* position,
                                  const Quaternion* rotation) const {
  GameObject& root = world.CreateObject(key_, parent);
  // The tree is built switched off so that no component is created before its
  // siblings exist; each one can then look its siblings up when it is created.
  root.SetActive(false);
  if (factory_) factory_(root);
  if (position) root.GetTransform().SetPosition(*position);
  if (rotation) root.GetTransform().SetRotation(*rotation);
  root.SetActive(true);
  return root;
}

}  // namespace engine
