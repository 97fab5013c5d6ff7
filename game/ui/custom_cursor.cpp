/*
 * Swaps the pointer through two setters shared by the event handlers; disabling restores the arrow
 * whether or not the pointer was over the object.
 */
#include "game/ui/custom_cursor.h"

namespace game {

void CustomCursor::SetPointerToHand() {
  engine::PointerCursor::Set(cursorTexture, hotSpot, cursorMode);
}

void CustomCursor::SetPointerToArrow() { engine::PointerCursor::SetArrow(hotSpot, cursorMode); }

void CustomCursor::OnPointerEnter(const engine::PointerEventData& /*data*/) { SetPointerToHand(); }

void CustomCursor::OnPointerExit(const engine::PointerEventData& /*data*/) { SetPointerToArrow(); }

void CustomCursor::OnDisable() { SetPointerToArrow(); }

}  // namespace game
