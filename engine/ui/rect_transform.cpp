/*
 * Turns anchors, pivot, offset and size into a rectangle and its transform to the screen. Resolve
 * recurses up through the parent rects to a root canvas, or to the bare screen without one, and
 * ResolveIn then applies one level at a time on the way back down. Nothing is cached, so a changed
 * value shows in the next call, at the cost of a climb each time. The corner, bounds and hit tests
 * all work from the resulting Placement.
 */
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

// The size gives up what the corner moves, and the pivot point shifts by its share, so the
// opposite corner stays. With pivot 0.5, size 100 and position 0, moving the minimum from -50 to
// -30 gives size 80 and position 10; the maximum is still 50.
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
  // Overwrites the Transform's z scale with 1, just as setting the turn below clears any turn
  // about x and y.
  Owner().GetTransform().SetLocalScale({scale.x, scale.y, 1.0f});
}

float RectTransform::LocalRotation() const {
  const Quaternion turn = Owner().GetTransform().LocalRotation();
  // Most widgets are not turned, and reading the angle back takes three arc
  // functions, once per rect in every walk.
  if (turn.x == 0.0f && turn.y == 0.0f && turn.z == 0.0f) return 0.0f;
  return turn.EulerAngles().z;
}

void RectTransform::SetLocalRotation(float degrees) {
  Owner().GetTransform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

RectTransform* RectTransform::ParentRect() const {
  const UiComponentIndex* index = UiComponentIndex::Of(GetWorld());
  for (GameObject* at = Owner().Parent(); at; at = at->Parent()) {
    // Without an index for the world, the components are looked up on the object itself. Objects
    // that carry no rect are skipped.
    if (auto* rect = index ? index->RectOn(*at) : at->GetComponent<RectTransform>()) return rect;
  }
  return nullptr;
}

Canvas* RectTransform::RootCanvas() const {
  const UiComponentIndex* index = UiComponentIndex::Of(GetWorld());
  Canvas* root = nullptr;
  for (const GameObject* at = &Owner(); at; at = at->Parent()) {
    // Keeps climbing after a match, so the last one found, the topmost, wins over nested canvases.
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

// Outside any canvas the parent is the screen, in pixels.
RectTransform::Placement ScreenPlacement() {
  return {{0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())},
          {}};
}

}  // namespace

// One walk up the chain gives both the rectangle and its placement; each level
// needs its parent's rectangle, so asking for them apart would walk it twice.
RectTransform::Placement RectTransform::Resolve() const {
  if (const RectTransform* parent = ParentRect()) return ResolveIn(parent->Resolve());
  const Canvas* canvas = RootCanvas();
  if (!canvas) return ResolveIn(ScreenPlacement());
  const Placement whole = CanvasPlacement(*canvas);
  // The canvas's own rect is the whole area, its anchors and size ignored; other rects reach this
  // line when the canvas object has no rect.
  return canvas->GetComponent<RectTransform>() == this ? whole : ResolveIn(whole);
}

RectTransform::Placement RectTransform::ResolveIn(const Placement& parent) const {
  const Vector2 parentMin = parent.rect.Min();
  const Vector2 parentSize = parent.rect.Size();
  const Vector2 anchorLow = parentMin + Multiply(anchorMin_, parentSize);
  const Vector2 anchorHigh = parentMin + Multiply(anchorMax_, parentSize);
  // Anchors 0 and 1 in a parent 400 wide with a size delta of -20 give 380; equal anchors leave
  // the size delta alone.
  const Vector2 size = (anchorHigh - anchorLow) + sizeDelta_;
  const Vector2 pivotAt = LerpVector(anchorLow, anchorHigh, pivot_) + anchoredPosition_;
  // The rectangle is laid out around the pivot as its origin, so turn and scale happen about the
  // pivot.
  return {{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y},
          parent.toScreen * Affine2::Placement(pivotAt, LocalRotation(), LocalScale())};
}

RectTransform::Placement RectTransform::PlacementForChildrenOf(const GameObject& object) {
  const UiComponentIndex* index = UiComponentIndex::Of(object.GetWorld());
  const Canvas* root = nullptr;
  for (const GameObject* at = &object; at; at = at->Parent()) {
    // The rect is tried before the canvas on each object, since its Resolve already accounts for
    // any canvas above.
    if (auto* rect = index ? index->RectOn(*at) : at->GetComponent<RectTransform>())
      return rect->Resolve();
    if (auto* canvas = index ? index->CanvasOn(*at) : at->GetComponent<Canvas>()) root = canvas;
  }
  return root ? CanvasPlacement(*root) : ScreenPlacement();
}

Corners RectTransform::Placement::ScreenCorners() const {
  const Vector2 lo = rect.Min();
  const Vector2 hi = rect.Max();
  return {toScreen.Apply(lo), toScreen.Apply({lo.x, hi.y}), toScreen.Apply(hi),
          toScreen.Apply({hi.x, lo.y})};
}

Rect RectTransform::Placement::ScreenRect() const { return BoundsOf(ScreenCorners()); }

bool RectTransform::Placement::ContainsScreenPoint(Vector2 screen) const {
  Affine2 fromScreen;
  // A placement that cannot be inverted, such as one scaled to nothing, contains no point.
  if (!toScreen.Invert(fromScreen)) return false;
  return rect.Contains(fromScreen.Apply(screen));
}

// Both setters just store a value that the next Resolve reads, so animating them needs no layout
// refresh.
void RectTransform::ListAnimatedProperties(AnimatedPropertyList& list) const {
  list.AddVector2<RectTransform>("anchoredPosition", &RectTransform::AnchoredPosition,
                                 &RectTransform::SetAnchoredPosition);
  list.AddVector2<RectTransform>("sizeDelta", &RectTransform::SizeDelta,
                                 &RectTransform::SetSizeDelta);
}

}  // namespace engine
