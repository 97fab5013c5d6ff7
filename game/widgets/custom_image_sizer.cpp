#include "game/widgets/custom_image_sizer.h"

#include <algorithm>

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

// Where the picture's low edge goes along one axis of a parent `room` long: its
// kept part inside the parent; the parent covered where the picture is long enough,
// or else the whole picture inside it; the kept part's middle as near the parent's
// middle as that allows.
float LowEdge(float room, float length, float keepFrom, float keepLength) {
  const float lowest = std::max(-keepFrom, std::min(0.0f, room - length));
  const float highest = std::min(room - keepFrom - keepLength, std::max(0.0f, room - length));
  const float centred = (room - keepLength) * 0.5f - keepFrom;
  return std::clamp(centred, lowest, std::max(lowest, highest));
}

engine::Vector2 ParentSize(const engine::RectTransform& rect) {
  const engine::RectTransform* parent = rect.ParentRect();
  return parent ? parent->GetRect().Size() : engine::Vector2{};
}

}  // namespace

void CustomImageSizer::OnStart() {
  auto* rect = GetComponent<engine::RectTransform>();
  if (!rect) return;
  rect->SetAnchoredPosition({0.0f, 0.0f});
  // The identity: a quaternion of four zeros is no rotation at all.
  GetTransform().SetLocalRotation(engine::Quaternion::Identity());
  if (keep) {
    Cover(ParentSize(*rect));
  } else {
    FitToReference();
  }
}

void CustomImageSizer::OnUpdate() {
  const auto* rect = GetComponent<engine::RectTransform>();
  if (!keep || !rect) return;
  const engine::Vector2 parent = ParentSize(*rect);
  if (parent.x != coveredParent_.x || parent.y != coveredParent_.y) Cover(parent);
}

void CustomImageSizer::Cover(engine::Vector2 parent) {
  auto* rect = GetComponent<engine::RectTransform>();
  if (!rect || !keep) return;
  coveredParent_ = parent;
  // A kept part of no size would scale the picture without end.
  const engine::Vector2 kept{std::max(keep->width, 1.0f), std::max(keep->height, 1.0f)};
  const float covering = std::max(parent.x / kPictureSize.x, parent.y / kPictureSize.y);
  const float keeping = std::min(parent.x / kept.x, parent.y / kept.y);
  const float scale = std::min(covering, keeping);
  const engine::Vector2 shown = kPictureSize * scale;
  const float left = LowEdge(parent.x, shown.x, keep->x * scale, kept.x * scale);
  const float bottom = LowEdge(parent.y, shown.y, keep->y * scale, kept.y * scale);
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta(kPictureSize);
  rect->SetLocalScale({scale, scale});
  rect->SetAnchoredPosition(
      {left + (shown.x - parent.x) * 0.5f, bottom + (shown.y - parent.y) * 0.5f});
}

void CustomImageSizer::FitToReference() {
  auto* rect = GetComponent<engine::RectTransform>();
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
