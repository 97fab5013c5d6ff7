#pragma once
// A game object: a named node of the scene tree with a transform, components and
// children. It owns its components and children; everything else names it by Ref.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

class GameObject final : public EngineObject {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  [[nodiscard]] World& GetWorld() const { return world_; }
  [[nodiscard]] Scene* GetScene() const { return scene_; }
  [[nodiscard]] Transform& GetTransform() { return transform_; }
  [[nodiscard]] const Transform& GetTransform() const { return transform_; }

  [[nodiscard]] const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  [[nodiscard]] bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  [[nodiscard]] int Layer() const { return layer_; }
  void SetLayer(int layer);
  // Sets the layer of this object and everything below it.
  void SetLayerRecursively(int layer);

  [[nodiscard]] bool ActiveSelf() const { return activeSelf_; }
  [[nodiscard]] bool ActiveInHierarchy() const;
  void SetActive(bool active);
  [[nodiscard]] bool IsBeingDestroyed() const { return destroyPending_; }

  // Components. A new one is created (and enabled) at once if the object is active.
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    Attach(std::move(owned));
    return component;
  }
  template <typename T>
  [[nodiscard]] T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyPending_) return typed;
    }
    return nullptr;
  }
  template <typename T>
  [[nodiscard]] std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyPending_)
        found.push_back(typed);
    }
    return found;
  }
  // This object first, then its children depth first; inactive ones only when asked.
  template <typename T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_) {
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <typename T>
  void CollectComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (T* c : GetComponents<T>()) out.push_back(c);
    for (const auto& child : children_) child->CollectComponentsInChildren(out, includeInactive);
  }
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const {
    return components_;
  }

  // Hierarchy.
  [[nodiscard]] GameObject* Parent() const { return parent_; }
  [[nodiscard]] std::size_t ChildCount() const { return children_.size(); }
  [[nodiscard]] GameObject* GetChild(std::size_t index) const;
  [[nodiscard]] GameObject* FindChild(std::string_view name) const;
  // Re-parents; null moves the object to the root of its scene. With
  // keepWorldPlacement the object stays where it is in the world.
  void SetParent(GameObject* parent, bool keepWorldPlacement = true);
  [[nodiscard]] std::size_t SiblingIndex() const;
  // Moves the object among its siblings; an index past the end makes it the last.
  void SetSiblingIndex(std::size_t index);
  [[nodiscard]] bool IsDescendantOf(const GameObject& other) const;

 private:
  friend class World;
  friend class Scene;

  void Attach(std::unique_ptr<Component> component);
  void PropagateActive(bool active);
  std::vector<std::unique_ptr<GameObject>>& SiblingList() const;

  World& world_;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

template <typename T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace engine
