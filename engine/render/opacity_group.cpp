#include "engine/render/opacity_group.h"

#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"

namespace engine {

void OpacityGroup::SetOpacity(float opacity) {
  opacity_ = opacity < 0.0f ? 0.0f : (opacity > 1.0f ? 1.0f : opacity);
}

void OpacityGroup::ListAnimatedProperties(AnimatedPropertyList& list) const {
  list.AddFloat<OpacityGroup>("opacity", &OpacityGroup::Opacity, &OpacityGroup::SetOpacity);
}

// Applied once per frame, after the animators have run, and only on a change:
// the own materials it makes are what lets a shared material stay untouched.
void OpacityGroup::OnLateUpdate() {
  if (opacity_ != applied_) Apply();
}

void OpacityGroup::Apply() {
  applied_ = opacity_;
  std::vector<MeshRenderer*> renderers;
  Owner().CollectComponentsInChildren(renderers, /*includeInactive=*/true);
  for (MeshRenderer* renderer : renderers)
    renderer->OwnMaterial().SetFloat(kOpacityProperty, opacity_);
}

}  // namespace engine
