#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/known_components.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_component_index.h"

namespace engine {

Camera* FindUiCamera(const World& world) {
  const UiComponentIndex* index = UiComponentIndex::Of(world);
  if (!index) {
    for (Camera* camera : world.FindComponents<Camera>()) {
      if (camera->Owner().CompareTag(Canvas::kUiCameraTag)) return camera;
    }
    return nullptr;
  }
  for (Camera* camera : index->Cameras()) {
    if (camera->IsBeingDestroyed() || !camera->IsActiveAndEnabled()) continue;
    if (camera->Owner().CompareTag(Canvas::kUiCameraTag)) return camera;
  }
  return nullptr;
}

// The pointer reaches a canvas through the world's event system.
void Canvas::OnCreate() {
  (void)EventSystem::Of(GetWorld());
  // The canvases are kept as last found: interface drawing and pointer input
  // ask for the root canvases several times a frame, and a scan of every
  // component's type each time costs more than the rest of the walk. Made
  // here, so that readers holding a const world find the list.
  KnownComponents<Canvas>::Provide(GetWorld());
  UiComponentIndex::Provide(GetWorld());
}

Camera* Canvas::RenderCamera() const {
  if (Camera* set = camera_.Get()) return set;
  return FindUiCamera(GetWorld());
}

float Canvas::ScaleFactor() const {
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  if (!scaler || !scaler->Enabled()) return 1.0f;
  return scaler->ScaleFactorFor(
      {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
}

Vector2 Canvas::Size() const {
  const float scale = ScaleFactor();
  return {static_cast<float>(Screen::Width()) / scale,
          static_cast<float>(Screen::Height()) / scale};
}

bool Canvas::IsRootCanvas() const {
  for (const GameObject* at = Owner().Parent(); at; at = at->Parent()) {
    if (at->GetComponent<Canvas>()) return false;
  }
  return true;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder(const World& world) {
  std::vector<Canvas*> canvases = KnownComponents<Canvas>::Active(world);
  std::erase_if(canvases, [](const Canvas* c) { return !c->IsRootCanvas(); });
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->SortOrder() < b->SortOrder();
  });
  return canvases;
}

}  // namespace engine
