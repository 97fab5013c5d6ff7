#pragma once
// What a widget hears from the event system when a finger or the mouse meets
// it. Components implement the calls they care for. Enter and exit reach every
// handler on the objects from the hit widget up to its canvas; a press reaches
// the nearest one that takes it, and its release and click that same one; a drag
// the nearest one that drags.

#include "engine/core/math.h"

namespace engine {

struct PointerEventData {
  // A finger's touch id, or kMousePointerId.
  int pointerId = 0;
  Vector2 position;       // screen pixels, y up
  Vector2 pressPosition;  // where the press began
  Vector2 delta;          // movement since the previous frame
};

inline constexpr int kMousePointerId = -100;

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;

  virtual void OnPointerEnter(const PointerEventData& /*data*/) {}
  virtual void OnPointerExit(const PointerEventData& /*data*/) {}
  // True takes the press: release and click then come to this handler.
  virtual bool OnPointerDown(const PointerEventData& /*data*/) { return false; }
  // After a press taken, when the pointer lifts or a drag takes over.
  virtual void OnPointerUp(const PointerEventData& /*data*/) {}
  // A release over the widget that took the press, without a drag between.
  virtual void OnPointerClick(const PointerEventData& /*data*/) {}

  // Whether a press here may turn into a drag of this handler.
  [[nodiscard]] virtual bool Drags() const { return false; }
  virtual void OnBeginDrag(const PointerEventData& /*data*/) {}
  virtual void OnDrag(const PointerEventData& /*data*/) {}
  virtual void OnEndDrag(const PointerEventData& /*data*/) {}
};

}  // namespace engine
