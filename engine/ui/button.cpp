#include "engine/ui/button.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace engine {

Color ColorBlock::For(SelectionState state) const {
  switch (state) {
    case SelectionState::Normal:
      return normal;
    case SelectionState::Highlighted:
      return highlighted;
    case SelectionState::Pressed:
      return pressed;
    case SelectionState::Selected:
      return selected;
    case SelectionState::Disabled:
      break;
  }
  return disabled;
}

void Button::OnCreate() {
  if (!target_) target_ = GetComponent<Image>();
  ApplyTint();
}

void Button::SetInteractable(bool on) {
  interactable_ = on;
  ApplyTint();
}

bool Button::IsInteractable() const {
  return interactable_ && IsActiveAndEnabled() && CanvasGroup::Resolve(Owner()).interactable;
}

Image* Button::TargetGraphic() const { return target_.Get(); }

void Button::SetTargetGraphic(Ref<Image> image) {
  if (Image* old = target_.Get()) old->SetTint(Color::White());
  target_ = image;
  ApplyTint();
}

void Button::SetColors(const ColorBlock& colors) {
  colors_ = colors;
  ApplyTint();
}

// Pressed wins over selected and selected over highlighted, so that a finger on
// the button always shows, and a mouse resting elsewhere does not hide the
// keyboard's place.
SelectionState Button::State() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointersDown_ > 0) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (pointersInside_ > 0) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Button::ApplyTint() const {
  if (Image* image = target_.Get()) image->SetTint(colors_.For(State()));
}

void Button::Press() {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerEnter(const PointerEventData& /*data*/) {
  ++pointersInside_;
  ApplyTint();
}

void Button::OnPointerExit(const PointerEventData& /*data*/) {
  if (pointersInside_ > 0) --pointersInside_;
  ApplyTint();
}

bool Button::OnPointerDown(const PointerEventData& /*data*/) {
  if (!IsInteractable()) return false;
  ++pointersDown_;
  ApplyTint();
  return true;
}

void Button::OnPointerUp(const PointerEventData& /*data*/) {
  if (pointersDown_ > 0) --pointersDown_;
  ApplyTint();
}

void Button::OnPointerClick(const PointerEventData& /*data*/) { Press(); }

// Groups above may turn interaction off or on at any time; the tint follows
// once per frame, after the animators and updates have had their say.
void Button::OnLateUpdate() { ApplyTint(); }

void Button::OnDisable() {
  pointersInside_ = 0;
  pointersDown_ = 0;
  selected_ = false;
  ApplyTint();
}

}  // namespace engine
