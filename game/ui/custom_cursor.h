#pragma once
// Turns the mouse pointer into the hand over something a child can press, and
// back into the arrow when it leaves, or when the component is switched off
// while the pointer is over it (a panel closing under the pointer). On a button
// the hand shows only while the button takes presses: a locked level or a
// button turned off under the pointer gives the arrow back.

#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_cursor.h"
#include "engine/ui/pointer_handler.h"

namespace game {

class CustomCursor final : public engine::Component, public engine::PointerHandler {
 public:
  void SetPointerToHand();
  void SetPointerToArrow();

  void OnPointerEnter(const engine::PointerEventData& data) override;
  void OnPointerExit(const engine::PointerEventData& data) override;

  // The hand's picture; the game's own hand unless a scene sets another.
  std::shared_ptr<const engine::RgbaImage> cursorTexture = engine::PointerCursor::Hand();
  engine::CursorMode cursorMode = engine::CursorMode::Auto;
  // The pixel of cursorTexture that clicks: the game's hand points with its fingertip.
  engine::Vector2 hotSpot = engine::PointerCursor::kHandHotSpot;

  // A new picture for the hand, shown at once if the hand is showing here.
  void SetTexture(std::shared_ptr<const engine::RgbaImage> texture, engine::Vector2 spot);

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  [[nodiscard]] bool Pressable() const;
  void Follow();

  engine::Ref<engine::Button> button_;
  int pointersInside_ = 0;
  bool showsHand_ = false;
};

}  // namespace game
