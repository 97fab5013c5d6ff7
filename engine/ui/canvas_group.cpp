#include "engine/ui/canvas_group.h"

#include "engine/scene/game_object.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::isnan(alpha) ? 1.0f : Clamp01(alpha); }

GroupState CanvasGroup::Resolve(const GameObject& object) {
  GroupState state;
  for (const GameObject* at = &object; at; at = at->Parent()) state = Combine(*at, state);
  return state;
}

GroupState CanvasGroup::Combine(const GameObject& object, GroupState above) {
  for (const auto& component : object.Components()) {
    if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get()))
      above = group->AddTo(above);
  }
  return above;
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
