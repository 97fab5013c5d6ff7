/*
 * Builds the round-holed cover and keeps it sized to its parent. BuildTransitionShape makes a
 * centred rect with the opening's picture stretched over it and four panels around it, all of them
 * children, so one scale on the rect moves the whole cover. On each late update the component
 * refits the rect's unscaled size and recolours the picture. The caller animates only scale, alpha
 * and position, and the fit reads the position as the focus.
 */
#include "game/flow/transition_shape.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widget_factory.h"

#include "game/widgets/streamed_textures.h"

namespace game {
namespace {

constexpr const char* kOpeningPicture = "Pictures/StoryOpening";

engine::Image& Panel(engine::GameObject& shape, std::string name, engine::Vector2 anchorMin,
                     engine::Vector2 anchorMax, engine::Color color) {
  engine::RectTransform& rect = engine::CreateRect(shape, std::move(name));
  // The anchors are fractions of the shape's rect and may lie outside 0 to 1. With no size delta
  // the panel fills exactly that span and follows the shape's size.
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetSizeDelta({0.0f, 0.0f});
  auto& image = rect.Owner().AddComponent<engine::Image>();
  image.SetColor(color);
  image.SetRaycastTarget(false);
  return image;
}

}  // namespace

float TransitionShape::OpeningDiameter() const {
  const auto* rect = GetComponent<engine::RectTransform>();
  if (!rect) return 0.0f;
  return rect->SizeDelta().x * kOpeningShare * rect->LocalScale().x;
}

void TransitionShape::FitToParent() {
  auto* rect = GetComponent<engine::RectTransform>();
  engine::GameObject* parent = Owner().Parent();
  if (!rect || !parent) return;
  const engine::Rect area = engine::RectTransform::PlacementForChildrenOf(*parent).rect;
  const engine::Vector2 focus = rect->AnchoredPosition();
  // The farthest corner from the focus, which sits at the middle plus its offset.
  const float reachX = area.width / 2.0f + std::abs(focus.x);
  const float reachY = area.height / 2.0f + std::abs(focus.y);
  // Solves OpeningDiameter for the side at full enlargement. A 1920 by 1080 parent with a centred
  // focus has its corner about 1101 away, so the opening must be about 2247 across, and 2247 / (15
  // * 0.9375) gives a side of about 160.
  const float side = 2.0f * kRimMargin * std::hypot(reachX, reachY) / (kEnlarged * kOpeningShare);
  rect->SetSizeDelta({side, side});
}

void TransitionShape::OnLateUpdate() {
  // Refitted each time, so a change of the parent's size or of the focus is followed even in the
  // middle of a scaling.
  FitToParent();
  engine::Image* picture = opening.Get();
  if (!picture) return;
  engine::Color shown = color;
  if (!picture->GetSprite().HasTexture()) shown.a = 0.0f;
  picture->SetColor(shown);
}

engine::RectTransform& BuildTransitionShape(engine::GameObject& overlay, engine::Color color) {
  engine::RectTransform& rect = engine::CreateRect(overlay, "Transition");
  // With both anchors at the middle, the size delta is the rect's true size and the anchored
  // position its offset from the middle, as FitToParent takes them to be.
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetAnchoredPosition({0.0f, 0.0f});
  rect.SetLocalScale({TransitionShape::kEnlarged, TransitionShape::kEnlarged});
  // Seen only while it closes or opens; never in the way of a tap.
  auto& group = rect.Owner().AddComponent<engine::CanvasGroup>();
  group.SetAlpha(0.0f);
  group.SetInteractable(false);
  group.SetBlocksInput(false);
  auto& shape = rect.Owner().AddComponent<TransitionShape>();
  shape.color = color;

  engine::RectTransform& openingRect = engine::CreateRect(rect.Owner(), "Opening");
  openingRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  openingRect.SetSizeDelta({0.0f, 0.0f});
  auto& opening = openingRect.Owner().AddComponent<engine::Image>();
  opening.SetColor({color.r, color.g, color.b, 0.0f});
  opening.SetRaycastTarget(false);
  openingRect.Owner().AddComponent<StreamedTextures>(engine::AssetRef(kOpeningPicture));
  shape.opening = opening;

  // Meeting the picture's edges and each other's without overlapping, so the cover
  // fades evenly with the overlay.
  const float reach = TransitionShape::kPanelReach;
  engine::GameObject& owner = rect.Owner();
  // Above and Below take the corners, and Left and Right only the picture's own height. At a
  // tenth, a side of 160 is 16 across and 80 widths reach 1280, past the corner at 1101.
  Panel(owner, "Above", {-reach, 1.0f}, {1.0f + reach, 1.0f + reach}, color);
  Panel(owner, "Below", {-reach, -reach}, {1.0f + reach, 0.0f}, color);
  Panel(owner, "Left", {-reach, 0.0f}, {0.0f, 1.0f}, color);
  Panel(owner, "Right", {1.0f, 0.0f}, {1.0f + reach, 1.0f}, color);
  return rect;
}

}  // namespace game
