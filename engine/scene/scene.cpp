/*
 * Defines the destructor where GameObject is complete, as deleting the roots requires, and a
 * by-name search of undestroyed roots.
 */
#include "engine/scene/scene.h"

#include "engine/scene/game_object.h"

namespace engine {

Scene::~Scene() = default;

GameObject* Scene::FindRoot(std::string_view name) const {
  for (const auto& root : roots_) {
    if (root->Name() == name && !root->IsBeingDestroyed()) return root.get();
  }
  return nullptr;
}

}  // namespace engine
