#pragma once
// The world: the running engine state of one app. It owns the frame clock, the
// sequences, the scenes and their objects, and steps them frame by frame:
//   clock -> input -> asset completions -> after-input hook (the interface's
//   events) -> start new components -> update
//   -> sequences -> late update -> draw -> end-of-frame sequences
//   -> deferred destruction -> pending scene switch.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/frame_clock.h"
#include "engine/core/sequence.h"
#include "engine/input/input_system.h"
#include "engine/scene/extension_slots.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

class AssetSystem;

class World {
 public:
  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  // The newest world still alive, whichever worlds ended before it; static
  // services read it. Null when no world is alive.
  [[nodiscard]] static World* Active();

  [[nodiscard]] FrameClock& Clock() { return clock_; }
  [[nodiscard]] const FrameClock& Clock() const { return clock_; }
  [[nodiscard]] SequenceRunner& Sequences() { return sequences_; }
  // The world's devices and action maps; backends and scripts feed it raw input.
  [[nodiscard]] InputSystem& Input() { return input_; }
  // Streamed assets; their completions are delivered at the start of each frame.
  [[nodiscard]] AssetSystem& Assets() { return *assets_; }

  // Called every frame once the input devices have taken the frame's events and
  // finished loads are delivered, before any component starts or updates: the
  // interface layer's event system runs here.
  [[nodiscard]] Event<>& AfterInput() { return afterInput_; }

  // Runs one frame of the given real length. draw is called on render frames.
  void Step(double realDelta, const std::function<void()>& draw = {});

  // Objects. A new object is a root of the active scene unless it has a parent.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Deferred: the object and its children go at the end of the frame.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Deferred as Destroy, but the object leaves its parent at once (it waits as a
  // root of its scene), so the parent's child count and child-by-index look-ups of
  // this same frame already see it gone.
  void DestroyDetached(GameObject& object);
  // Moves a root object into the persistent scene, so that it survives scene switches.
  void KeepAcrossScenes(GameObject& object);

  [[nodiscard]] GameObject* FindObject(std::string_view name) const;
  [[nodiscard]] GameObject* FindWithTag(std::string_view tag) const;
  template <typename T>
  [[nodiscard]] std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> found;
    for (Component* c : components_) {
      if (!c || c->destroyPending_) continue;
      if (auto* typed = dynamic_cast<T*>(c); typed && (includeInactive || c->IsActiveAndEnabled()))
        found.push_back(typed);
    }
    return found;
  }
  // Changes whenever a component joins or leaves the world (not when one is only
  // switched on or off), so a list found by FindComponents can be kept until then.
  [[nodiscard]] std::uint64_t ComponentSetVersion() const { return componentSetVersion_; }
  template <typename T>
  [[nodiscard]] T* FindComponent(bool includeInactive = false) const {
    for (Component* c : components_) {
      if (!c || c->destroyPending_) continue;
      if (auto* typed = dynamic_cast<T*>(c); typed && (includeInactive || c->IsActiveAndEnabled()))
        return typed;
    }
    return nullptr;
  }

  // Scenes.
  void RegisterScene(std::string name, SceneBuilder builder);
  // Another name that loads a registered scene; the scene keeps its own name.
  // False, with a line, when the target is not registered.
  bool RegisterSceneAlias(std::string_view alias, std::string_view target);
  [[nodiscard]] bool HasScene(std::string_view name) const;
  // Single-mode load: at the end of this frame every object outside the persistent
  // scene is destroyed and the new scene is built. Names match without regard to
  // case. An unknown name is logged and gives an empty handle.
  SceneLoadHandle LoadScene(std::string_view name);
  // Carries out the requested loads now instead of at the end of the frame; the
  // app uses it to have its first scene in place before the first frame.
  void CompletePendingLoads() {
    if (!pendingLoads_.empty()) SwitchScenes();
  }
  [[nodiscard]] const std::string& ActiveSceneName() const { return activeScene_->Name(); }
  [[nodiscard]] Scene& ActiveScene() { return *activeScene_; }
  [[nodiscard]] Scene& PersistentScene() { return *persistentScene_; }

  // State that engine layers above this one keep per world (physics, rendering).
  [[nodiscard]] ExtensionSlots& Extensions() { return extensions_; }
  [[nodiscard]] const ExtensionSlots& Extensions() const { return extensions_; }

 private:
  friend class GameObject;
  friend class Component;

  struct PendingLoad {
    std::string canonicalName;
    std::shared_ptr<SceneLoadOperation> operation;
  };

  // The first active object, depth first, of the active then the persistent scene.
  [[nodiscard]] GameObject* FindActive(const std::function<bool(const GameObject&)>& matches) const;
  void RegisterComponent(Component& component);
  void StartPending();
  void UpdatePass(bool late);
  void FlushDestroyed();
  void TearDownTree(GameObject& object);
  void ForgetTree(GameObject& object);
  void SwitchScenes();
  void DestroyAllIn(Scene& scene);

  // First, so that it is destroyed last: teardown hooks of the objects still reach it.
  ExtensionSlots extensions_;
  FrameClock clock_;
  SequenceRunner sequences_{clock_};
  InputSystem input_;
  Event<> afterInput_;
  std::unique_ptr<AssetSystem> assets_;
  std::unique_ptr<Scene> persistentScene_;
  std::unique_ptr<Scene> activeScene_;
  std::map<std::string, std::pair<std::string, SceneBuilder>>
      sceneBuilders_;  // lower-case name -> (name, builder)
  std::vector<PendingLoad> pendingLoads_;

  // Every live component in creation order; holes are closed after destruction.
  std::vector<Component*> components_;
  bool componentsHaveHoles_ = false;
  std::uint64_t componentSetVersion_ = 0;

  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
};

}  // namespace engine
