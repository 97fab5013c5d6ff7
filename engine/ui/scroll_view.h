#pragma once
// A horizontal scroll view: a content rectangle wider than its viewport that a
// finger or the mouse drags sideways. The content never leaves the viewport's
// edges; the normalized position is 0 with the content's left edge at the
// viewport's, 1 with the right edges together.

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class RectTransform;

class ScrollView final : public Component, public PointerHandler {
 public:
  // The new normalized position, after every change.
  Event<float> onValueChanged;

  // The visible window, by default the scroll view's own rectangle.
  [[nodiscard]] RectTransform* Viewport() const;
  void SetViewport(Ref<RectTransform> viewport) { viewport_ = viewport; }
  // The rectangle that moves; its anchored position is what scrolling changes.
  [[nodiscard]] RectTransform* Content() const;
  void SetContent(Ref<RectTransform> content) { content_ = content; }

  // 0..1 across the scrollable width; 0 when the content fits.
  [[nodiscard]] float NormalizedPosition() const;
  void SetNormalizedPosition(float position);
  // How far the content can move, in canvas units; 0 when it fits the viewport.
  [[nodiscard]] float ScrollableWidth() const;

  [[nodiscard]] bool Drags() const override { return true; }
  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;

 private:
  // Moves the content by dx canvas units, kept within its bounds.
  void MoveContent(float dx);
  [[nodiscard]] float ContentLeftOffset() const;

  Ref<RectTransform> viewport_;
  Ref<RectTransform> content_;
  float lastNotified_ = -1.0f;
};

}  // namespace engine
