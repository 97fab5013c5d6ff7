#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_component_index.h"

namespace engine {
namespace {

Vector2 Multiply(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

Vector2 LerpVector(Vector2 a, Vector2 b, Vector2 t) {
  return {Lerp(a.x, b.x, t.x), Lerp(a.y, b.y, t.y)};
}

}  // namespace

Vector2 RectTransform::OffsetMin() const {
  return anchoredPosition_ - Multiply(sizeDelta_, pivot_);
}

Vector2 RectTransform::OffsetMax() const {
  return anchoredPosition_ + Multiply(sizeDelta_, Vector2{1.0f - pivot_.x, 1.0f - pivot_.y});
}

void RectTransform::SetOffsetMin(Vector2 v) {
  const Vector2 move = v - OffsetMin();
  sizeDelta_ -= move;
  anchoredPosition_ += Multiply(move, Vector2{1.0f - pivot_.x, 1.0f - pivot_.y});
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 move = v - OffsetMax();
  sizeDelta_ += move;
  anchoredPosition_ += Multiply(move, pivot_);
}

Vector2 RectTransform::LocalScale() const {
  const Vector3 scale = Owner().GetTransform().LocalScale();
  return {scale.x, scale.y};
}

void RectTransform::SetLocalScale(Vector2 scale) {
  Owner().GetTransform().SetLocalScale({scale.x, scale.y, 1.0f});
}

float RectTransform::LocalRotation() const { return Owner().GetTransform().LocalEulerAngles().z; }

void RectTransform::SetLocalRotation(float degrees) {
  Owner().GetTransform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

RectTransform* RectTransform::ParentRect() const {
  const UiComponentIndex* index = UiComponentIndex::Of(GetWorld());
  for (GameObject* at = Owner().Parent(); at; at = at->Parent()) {
    if (auto* rect = index ? index->RectOn(*at) : at->GetComponent<RectTransform>()) return rect;
  }
  return nullptr;
}

Canvas* RectTransform::RootCanvas() const {
  const UiComponentIndex* index = UiComponentIndex::Of(GetWorld());
  Canvas* root = nullptr;
  for (const GameObject* at = &Owner(); at; at = at->Parent()) {
    if (auto* canvas = index ? index->CanvasOn(*at) : at->GetComponent<Canvas>()) root = canvas;
  }
  return root;
}

// A root canvas covers the screen whatever its rect transform's own values say,
// with its origin at the screen's bottom-left corner.
namespace {

RectTransform::Placement CanvasPlacement(const Canvas& canvas) {
  const float scale = canvas.ScaleFactor();
  const Vector2 size = canvas.Size();
  return {{0.0f, 0.0f, size.x, size.y}, Affine2::Placement({}, 0.0f, {scale, scale})};
}

}  // namespace

// One walk up the chain gives both the rectangle and its placement; each level
// needs its parent's rectangle, so asking for them apart would walk it twice.
RectTransform::Placement RectTransform::Resolve() const {
  const RectTransform* parent = ParentRect();
  Placement above;
  if (parent) {
    above = parent->Resolve();
  } else if (const Canvas* canvas = RootCanvas()) {
    if (canvas->GetComponent<RectTransform>() == this) return CanvasPlacement(*canvas);
    above = CanvasPlacement(*canvas);
  } else {
    // Outside any canvas the parent is the screen, in pixels.
    above.rect = {0.0f, 0.0f, static_cast<float>(Screen::Width()),
                  static_cast<float>(Screen::Height())};
  }
  const Vector2 parentMin = above.rect.Min();
  const Vector2 parentSize = above.rect.Size();
  const Vector2 anchorLow = parentMin + Multiply(anchorMin_, parentSize);
  const Vector2 anchorHigh = parentMin + Multiply(anchorMax_, parentSize);
  const Vector2 size = (anchorHigh - anchorLow) + sizeDelta_;
  const Vector2 pivotAt = LerpVector(anchorLow, anchorHigh, pivot_) + anchoredPosition_;
  return {{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y},
          above.toScreen * Affine2::Placement(pivotAt, LocalRotation(), LocalScale())};
}

Rect RectTransform::GetRect() const { return Resolve().rect; }

Affine2 RectTransform::LocalToScreen() const { return Resolve().toScreen; }

Corners RectTransform::ScreenCorners() const {
  const Placement p = Resolve();
  const Vector2 lo = p.rect.Min();
  const Vector2 hi = p.rect.Max();
  return {p.toScreen.Apply(lo), p.toScreen.Apply({lo.x, hi.y}), p.toScreen.Apply(hi),
          p.toScreen.Apply({hi.x, lo.y})};
}

Rect RectTransform::ScreenRect() const {
  const Corners corners = ScreenCorners();
  Vector2 lo = corners[0];
  Vector2 hi = corners[0];
  for (const Vector2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  const Placement p = Resolve();
  Affine2 fromScreen;
  if (!p.toScreen.Invert(fromScreen)) return false;
  return p.rect.Contains(fromScreen.Apply(screen));
}

void RectTransform::ListAnimatedProperties(AnimatedPropertyList& list) const {
  list.AddVector2<RectTransform>("anchoredPosition", &RectTransform::AnchoredPosition,
                                 &RectTransform::SetAnchoredPosition);
  list.AddVector2<RectTransform>("sizeDelta", &RectTransform::SizeDelta,
                                 &RectTransform::SetSizeDelta);
}

}  // namespace engine
