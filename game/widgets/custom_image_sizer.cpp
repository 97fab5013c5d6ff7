#include "game/widgets/custom_image_sizer.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

#include "game/state/game_manager.h"

namespace game {
namespace {

float MainAspect(const engine::World& world) {
  const engine::Camera* camera = engine::Camera::Main(world);
  return camera ? camera->Aspect() : engine::Screen::Aspect();
}

}  // namespace

void CustomImageSizer::OnStart() {
  auto* rect = GetComponent<engine::RectTransform>();
  if (!rect) return;
  rect->SetAnchoredPosition({0.0f, 0.0f});
  // The identity: a quaternion of four zeros is no rotation at all.
  GetTransform().SetLocalRotation(engine::Quaternion::Identity());
  engine::Vector2 size = rect->SizeDelta();
  if (!stretchHorizontal) {
    rect->SetOffsetMin({rect->OffsetMin().x, 0.0f});
    rect->SetOffsetMax({rect->OffsetMax().x, 0.0f});
    size = rect->SizeDelta();
    size.x = rect->GetRect().height * kPictureAspect;
  } else {
    const float aspect = MainAspect(GetWorld());
    if (aspect > GameManager::wideScreenAspectZone) {
      rect->SetOffsetMin({0.0f, rect->OffsetMin().y});
      rect->SetOffsetMax({0.0f, rect->OffsetMax().y});
      size = rect->SizeDelta();
      size.y = rect->GetRect().width / kPictureAspect;
    } else if (aspect > GameManager::smallScreenAspectZone &&
               aspect < GameManager::wideScreenAspectZone) {
      size.y = kMidScreenHeight;
    } else {
      size.x = rect->GetRect().height * kPictureAspect * 0.25f;
    }
  }
  rect->SetSizeDelta(size);
}

}  // namespace game
