#pragma once
// A component: one piece of behaviour on a game object. The engine calls its
// hooks in a fixed order: created, enabled, started (before its first update),
// updated and late-updated every frame, disabled, destroyed.

#include <utility>
#include <vector>

#include "engine/assets/load_handle_owner.h"
#include "engine/core/sequence.h"
#include "engine/scene/ref.h"

namespace engine {

class GameObject;
class Transform;
class World;

class Component : public EngineObject {
 public:
  Component() = default;
  ~Component() override = default;

  [[nodiscard]] GameObject& Owner() const { return *owner_; }
  [[nodiscard]] Transform& GetTransform() const;
  [[nodiscard]] World& GetWorld() const;

  [[nodiscard]] bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  [[nodiscard]] bool IsActiveAndEnabled() const;
  [[nodiscard]] bool IsBeingDestroyed() const { return destroyPending_; }

  // Sibling lookup by type on the same object.
  template <typename T>
  [[nodiscard]] T* GetComponent() const;

  // Starts a sequence owned by this component. It ends with the component, and
  // when the object is deactivated. An inactive component starts nothing.
  SequenceHandle StartSequence(Sequence sequence);
  void StopSequence(SequenceHandle handle);
  void StopAllSequences();

  // Keeps a load until this component is destroyed and releases it then, after
  // OnDestroy; gives the handle back: `handle = Own(GetWorld().Assets().Load<T>(ref));`.
  // Releasing it earlier by hand is fine.
  template <typename T>
  LoadHandle<T> Own(LoadHandle<T> handle) {
    return loads_.Own(std::move(handle));
  }

 protected:
  // Releases every load this component owns now, instead of at its destruction.
  void ReleaseOwnedLoads() { loads_.ReleaseAll(); }

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;

  void NotifyActive(bool active);
  void Teardown();

  GameObject* owner_ = nullptr;
  std::vector<SequenceHandle> sequences_;
  LoadHandleOwner loads_;
  std::size_t worldIndex_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool enableNotified_ = false;
  bool started_ = false;
  bool destroyPending_ = false;
  bool tornDown_ = false;
};

}  // namespace engine
