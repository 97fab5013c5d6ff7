/*
 * Puts the scrolled content back at the limit it has passed whenever the scroll view reports a
 * change.
 */
#include "game/ui/scroll_rect_controller.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace game {

void ScrollRectController::OnStart() {
  // Negated before the subscription, since OnValueChanged uses it as the lower limit of x: 500
  // turns into -500, and content at -620 returns to -500.
  maxX = -maxX;
  if (engine::ScrollView* view = GetComponent<engine::ScrollView>()) scrollRect = *view;
  if (scrollRect)
    changed_ = scrollRect->onValueChanged.Subscribe([this](float) { OnValueChanged(); });
}

void ScrollRectController::OnValueChanged() {
  engine::RectTransform* content = scrollRect ? scrollRect->Content() : nullptr;
  if (!content) return;
  const float x = content->AnchoredPosition().x;
  if (x > 0.0f) {
    content->SetAnchoredPosition({0.0f, 0.0f});
  } else if (x < maxX) {
    content->SetAnchoredPosition({maxX, 0.0f});
  }
}

}  // namespace game
