#pragma once
// Fades a widget and everything below it, and switches their input: opacity
// multiplies down the tree, and a widget is interactable (and blocks the
// pointer) only when every group above it says so.

#include "engine/anim/animated_property.h"
#include "engine/scene/component.h"

namespace engine {

class GameObject;

// What the groups above an object (and on it) add up to.
struct GroupState {
  float opacity = 1.0f;
  bool interactable = true;
  bool blocksInput = true;
};

class CanvasGroup final : public Component, public AnimatedPropertySource {
 public:
  [[nodiscard]] float Alpha() const { return alpha_; }
  // Kept within 0..1.
  void SetAlpha(float alpha);
  [[nodiscard]] bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  // Off: the pointer passes through the group's widgets to what lies under them.
  [[nodiscard]] bool BlocksInput() const { return blocksInput_; }
  void SetBlocksInput(bool on) { blocksInput_ = on; }

  // The enabled groups on the object and above it, combined.
  [[nodiscard]] static GroupState Resolve(const GameObject& object);
  // `above` with the groups on `object` itself added: for walks down the tree.
  [[nodiscard]] static GroupState Combine(const GameObject& object, GroupState above);
  // `above` with this group added, when it is enabled.
  [[nodiscard]] GroupState AddTo(GroupState above) const;

  // "alpha".
  void ListAnimatedProperties(AnimatedPropertyList& list) const override;

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksInput_ = true;
};

}  // namespace engine
