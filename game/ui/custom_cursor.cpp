#include "game/ui/custom_cursor.h"

#include <utility>

#include "engine/scene/game_object.h"

namespace game {

void CustomCursor::OnCreate() { button_ = GetComponent<engine::Button>(); }

void CustomCursor::SetPointerToHand() {
  engine::PointerCursor::Set(cursorTexture, hotSpot, cursorMode);
  showsHand_ = true;
}

void CustomCursor::SetPointerToArrow() {
  engine::PointerCursor::SetArrow(hotSpot, cursorMode);
  showsHand_ = false;
}

void CustomCursor::SetTexture(std::shared_ptr<const engine::RgbaImage> texture,
                              engine::Vector2 spot) {
  cursorTexture = std::move(texture);
  hotSpot = spot;
  if (showsHand_) SetPointerToHand();
}

bool CustomCursor::Pressable() const {
  const engine::Button* button = button_.Get();
  return !button || button->IsInteractable();
}

// The hand while a pointer is inside and the object takes presses; each change once.
void CustomCursor::Follow() {
  const bool wanted = pointersInside_ > 0 && Pressable();
  if (wanted && !showsHand_) SetPointerToHand();
  if (!wanted && showsHand_) SetPointerToArrow();
}

void CustomCursor::OnPointerEnter(const engine::PointerEventData& /*data*/) {
  ++pointersInside_;
  Follow();
}

void CustomCursor::OnPointerExit(const engine::PointerEventData& /*data*/) {
  if (pointersInside_ > 0) --pointersInside_;
  Follow();
}

// Groups above may turn the button off or on while the pointer rests on it.
void CustomCursor::OnLateUpdate() {
  if (pointersInside_ > 0) Follow();
}

void CustomCursor::OnDisable() {
  pointersInside_ = 0;
  if (showsHand_) SetPointerToArrow();
}

}  // namespace game
