#include "engine/ui/canvas_group.h"

#include "engine/scene/game_object.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::isnan(alpha) ? 1.0f : Clamp01(alpha); }

GroupState CanvasGroup::Resolve(const GameObject& object) {
  GroupState state;
  for (const GameObject* at = &object; at; at = at->Parent()) {
    for (const auto& component : at->Components()) {
      const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
      if (!group || !group->Enabled() || group->IsBeingDestroyed()) continue;
      state.opacity *= group->alpha_;
      state.interactable = state.interactable && group->interactable_;
      state.blocksInput = state.blocksInput && group->blocksInput_;
    }
  }
  return state;
}

void CanvasGroup::ListAnimatedProperties(AnimatedPropertyList& list) const {
  list.AddFloat<CanvasGroup>("alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha);
}

}  // namespace engine
