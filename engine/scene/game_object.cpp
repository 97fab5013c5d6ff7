/*
 * Keeps the tree of objects and tells components when their activity changes. An object is owned
 * by its parent's child list or, without a parent, by its scene's root list, and changing parent
 * moves that ownership across. It counts as active only if it and all its ancestors are switched
 * on, so SetActive and SetParent work out the effect on the whole branch and pass it down through
 * PropagateActive.
 */
#include "engine/scene/game_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

// Children go first, then the components; by now the world has already called
// their disable and destroy hooks.
GameObject::~GameObject() {
  children_.clear();
  components_.clear();
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Warning("Layer " + std::to_string(layer) + " is out of range 0 to 31; '" + name_ +
                 "' keeps its layer.");
    return;
  }
  layer_ = layer;
}

void GameObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (auto& child : children_) child->SetLayerRecursively(layer);
}

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Under an inactive parent the switch has no effect yet, so only the flag changes and no hook is
  // called.
  const bool parentActive = !parent_ || parent_->ActiveInHierarchy();
  activeSelf_ = active;
  if (parentActive && !destroyPending_) PropagateActive(active);
}

void GameObject::PropagateActive(bool active) {
  // Hooks may add or remove components; walk by index over what is there now.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    // A hook may switch the object back. That nested call has already told the components, so
    // going on here would send them an outdated state.
    if (active != ActiveInHierarchy()) return;
    components_[i]->NotifyActive(active);
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    // A child switched off by itself was inactive before and stays so, and its whole branch is
    // passed over.
    if (children_[i]->activeSelf_) children_[i]->PropagateActive(active);
  }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Set first because hooks reach the object and the world through it, and NotifyActive below may
  // run them before this returns.
  c.owner_ = this;
  components_.push_back(std::move(component));
  world_.RegisterComponent(c);
  if (ActiveInHierarchy() && !destroyPending_) c.NotifyActive(true);
}

GameObject* GameObject::GetChild(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
  }
  return nullptr;
}

std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() const {
  // The answer depends on the current parent_ and scene_, so it is right only while they match the
  // list that holds the object.
  return parent_ ? parent_->children_ : scene_->roots_;
}

bool GameObject::IsDescendantOf(const GameObject& other) const {
  // The walk starts at the parent, so an object is not its own descendant; SetParent tests that
  // case separately.
  for (const GameObject* o = parent_; o; o = o->parent_) {
    if (o == &other) return true;
  }
  return false;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPlacement) {
  if (parent == parent_) return;
  if (parent == this || (parent && parent->IsDescendantOf(*this))) {
    Log::Error("'" + name_ + "' cannot become a child of itself or of its own child.");
    return;
  }
  // The world placement is read while the old parent still applies.
  const Vector3 position = transform_.Position();
  const Quaternion rotation = transform_.Rotation();
  const Vector3 scale = transform_.LossyScale();
  const bool wasActive = ActiveInHierarchy();

  // The old list must be found before parent_ changes, as SiblingList would then give the new one.
  auto& from = SiblingList();
  auto it =
      std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
  // Moved out first, since erasing a slot that still owned the object would destroy it in the
  // middle of this call.
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);

  parent_ = parent;
  // Without a new parent the object becomes a root of the scene it is already in.
  Scene* newScene = parent ? parent->scene_ : scene_;
  scene_ = newScene;
  SiblingList().push_back(std::move(self));
  for (auto& child : children_) {
    // Keep every descendant's scene pointer in step with the new root.
    std::vector<GameObject*> stack{child.get()};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      o->scene_ = newScene;
      for (auto& c : o->children_) stack.push_back(c.get());
    }
  }

  if (keepWorldPlacement) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
    // Local scale is the world scale divided by the parent's on each axis: 6 under a parent of 2
    // becomes 3. A parent axis of 0 allows no ratio, so 0 is used.
    const Vector3 parentScale = parent ? parent->transform_.LossyScale() : Vector3::One();
    auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    transform_.SetLocalScale({safeDiv(scale.x, parentScale.x), safeDiv(scale.y, parentScale.y),
                              safeDiv(scale.z, parentScale.z)});
  }
  const bool nowActive = ActiveInHierarchy();
  // Moving between two active parents, or two inactive ones, calls no hooks.
  if (wasActive != nowActive && !destroyPending_) PropagateActive(nowActive);
}

std::size_t GameObject::SiblingIndex() const {
  const auto& list = SiblingList();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return i;
  }
  return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
  auto& list = SiblingList();
  const std::size_t from = SiblingIndex();
  // The index is the place held after the move, and one past the end means the last: in A, B, C,
  // moving A to 1 gives B, A, C, and moving it to 9 gives B, C, A.
  const std::size_t to = std::min(index, list.size() - 1);
  if (from == to) return;
  std::unique_ptr<GameObject> self = std::move(list[from]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
}

}  // namespace engine
