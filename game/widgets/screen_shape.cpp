/*
 * Lays a rectangle or object out for the screen's current shape. OnEveryShape adds a ShapeLayout,
 * and SetRelayout runs its callback at once; after that, Follow compares the present shape with
 * the last one applied and calls back only when they differ. Upright builds on this with two
 * stored placements.
 */
#include "game/widgets/screen_shape.h"

#include <utility>

#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace game::widgets {

ScreenShape CurrentScreenShape() {
  return engine::Screen::Width() < engine::Screen::Height() ? ScreenShape::Upright
                                                            : ScreenShape::Wide;
}

Placement Placement::Of(const engine::RectTransform& rect) {
  return {rect.AnchorMin(), rect.AnchorMax(), rect.Pivot(), rect.AnchoredPosition(),
          rect.SizeDelta()};
}

void Placement::ApplyTo(engine::RectTransform& rect) const {
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetPivot(pivot);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
}

void ShapeLayout::SetRelayout(std::function<void(ScreenShape)> relayout) {
  relayout_ = std::move(relayout);
  // Forgetting the applied shape makes Follow run the new callback even when the screen has not
  // turned.
  applied_.reset();
  Follow();
}

void ShapeLayout::Follow() {
  const ScreenShape shape = CurrentScreenShape();
  if (!relayout_ || applied_ == shape) return;
  applied_ = shape;
  relayout_(shape);
}

void OnEveryShape(engine::GameObject& object, std::function<void(ScreenShape)> relayout) {
  object.AddComponent<ShapeLayout>().SetRelayout(std::move(relayout));
}

engine::RectTransform& Upright(engine::RectTransform& rect, engine::Vector2 anchor,
                               engine::Vector2 at, engine::Vector2 size) {
  // Read once, here: whatever a caller sets on these fields after this call is overwritten at the
  // next relayout.
  const Placement wide = Placement::Of(rect);
  const Placement upright{anchor, anchor, wide.pivot, at, size};
  engine::Ref<engine::RectTransform> target = rect;
  OnEveryShape(rect.Owner(), [target, wide, upright](ScreenShape shape) {
    if (engine::RectTransform* placed = target.Get())
      (shape == ScreenShape::Upright ? upright : wide).ApplyTo(*placed);
  });
  return rect;
}

}  // namespace game::widgets
