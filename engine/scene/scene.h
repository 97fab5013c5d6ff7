#pragma once
// A scene: a named set of root objects. The world has one active scene and one
// persistent scene for the objects that survive scene switches.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/extension_slots.h"

namespace engine {

class GameObject;
class World;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  [[nodiscard]] const std::string& Name() const { return name_; }
  [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
  [[nodiscard]] GameObject* FindRoot(std::string_view name) const;

  // State that engine layers above this one keep per scene (its lighting).
  [[nodiscard]] ExtensionSlots& Extensions() { return extensions_; }
  [[nodiscard]] const ExtensionSlots& Extensions() const { return extensions_; }

 private:
  friend class World;
  friend class GameObject;

  std::string name_;
  ExtensionSlots extensions_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

// Builds a scene's objects when the scene is loaded.
using SceneBuilder = std::function<void(World&)>;

// The progress of one scene load. It is done once the new scene is active and built.
class SceneLoadOperation {
 public:
  explicit SceneLoadOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}
  [[nodiscard]] bool IsDone() const { return done_; }
  [[nodiscard]] float Progress() const { return done_ ? 1.0f : 0.0f; }
  [[nodiscard]] const std::string& SceneName() const { return sceneName_; }

 private:
  friend class World;
  std::string sceneName_;
  bool done_ = false;
};

using SceneLoadHandle = std::shared_ptr<const SceneLoadOperation>;

}  // namespace engine
