/*
 * Combines the fading and input switches of canvas groups: an object's state starts opaque,
 * interactable and blocking, and each enabled group on it or above it multiplies the opacity and
 * can only turn the switches off.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_component_index.h"

namespace engine {
namespace {

// Buttons ask this of every ancestor each frame; the index spares a type test
// of every component on the way.
GroupState CombineOn(const UiComponentIndex* index, const GameObject& object, GroupState above) {
  if (!index) {
    for (const auto& component : object.Components()) {
      if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get()))
        above = group->AddTo(above);
    }
    return above;
  }
  if (const UiComponentIndex::OnObject* on = index->On(object)) {
    for (const CanvasGroup* group : on->groups) above = group->AddTo(above);
  }
  return above;
}

}  // namespace

// NaN becomes 1, since a NaN kept here would spread through the product in AddTo to every widget
// below.
void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::isnan(alpha) ? 1.0f : Clamp01(alpha); }

GroupState CanvasGroup::Resolve(const GameObject& object) {
  const UiComponentIndex* index = UiComponentIndex::Of(object.GetWorld());
  GroupState state;
  // Going upward gives what a walk down the tree gets, since products and ands do not depend on
  // order: alphas 0.5 and 0.4 make 0.2 either way.
  for (const GameObject* at = &object; at; at = at->Parent()) state = CombineOn(index, *at, state);
  return state;
}

GroupState CanvasGroup::Combine(const GameObject& object, GroupState above) {
  return CombineOn(UiComponentIndex::Of(object.GetWorld()), object, above);
}

GroupState CanvasGroup::AddTo(GroupState above) const {
  if (!Enabled() || IsBeingDestroyed()) return above;
  above.opacity *= alpha_;
  above.interactable = above.interactable && interactable_;
  above.blocksInput = above.blocksInput && blocksInput_;
  return above;
}

void CanvasGroup::ListAnimatedProperties(AnimatedPropertyList& list) const {
  list.AddFloat<CanvasGroup>("alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha);
}

}  // namespace engine
