#include "engine/ui/scroll_view.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* ScrollView::Viewport() const {
  if (RectTransform* set = viewport_.Get()) return set;
  return GetComponent<RectTransform>();
}

RectTransform* ScrollView::Content() const { return content_.Get(); }

// Both rectangles in the viewport's units: the content is placed in its parent,
// which is the viewport or lies inside it without a scale or turn of its own.
float ScrollView::ContentLeftOffset() const {
  const RectTransform* viewport = Viewport();
  const RectTransform* content = content_.Get();
  if (!viewport || !content) return 0.0f;
  const Corners contentCorners = content->ScreenCorners();
  const Corners viewportCorners = viewport->ScreenCorners();
  const Affine2 toScreen = viewport->LocalToScreen();
  Affine2 fromScreen;
  if (!toScreen.Invert(fromScreen)) return 0.0f;
  return fromScreen.Apply(viewportCorners[0]).x - fromScreen.Apply(contentCorners[0]).x;
}

float ScrollView::ScrollableWidth() const {
  const RectTransform* viewport = Viewport();
  const RectTransform* content = content_.Get();
  if (!viewport || !content) return 0.0f;
  return std::max(0.0f, content->GetRect().width - viewport->GetRect().width);
}

float ScrollView::NormalizedPosition() const {
  const float scrollable = ScrollableWidth();
  if (scrollable <= 0.0f) return 0.0f;
  return Clamp01(ContentLeftOffset() / scrollable);
}

void ScrollView::SetNormalizedPosition(float position) {
  const float target = Clamp01(position) * ScrollableWidth();
  MoveContent(ContentLeftOffset() - target);
}

void ScrollView::MoveContent(float dx) {
  RectTransform* content = content_.Get();
  if (!content) return;
  // Content that fits stays with its left edge at the viewport's.
  const float offset = ContentLeftOffset();
  const float scrollable = ScrollableWidth();
  const float wanted = std::clamp(offset - dx, 0.0f, scrollable);
  const Vector2 at = content->AnchoredPosition();
  content->SetAnchoredPosition({at.x + (offset - wanted), at.y});
  const float now = NormalizedPosition();
  if (now != lastNotified_) {
    lastNotified_ = now;
    onValueChanged.Invoke(now);
  }
}

void ScrollView::OnBeginDrag(const PointerEventData& /*data*/) {
  lastNotified_ = NormalizedPosition();
}

// Screen pixels to canvas units: the drag follows the finger exactly.
void ScrollView::OnDrag(const PointerEventData& data) {
  const RectTransform* viewport = Viewport();
  if (!viewport) return;
  const Affine2 toScreen = viewport->LocalToScreen();
  Affine2 fromScreen;
  if (!toScreen.Invert(fromScreen)) return;
  const Vector2 local =
      fromScreen.Apply(data.position) - fromScreen.Apply(data.position - data.delta);
  MoveContent(local.x);
}

}  // namespace engine
