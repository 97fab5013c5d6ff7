#pragma once
// A button: a press and release over it clicks it, from a finger, the mouse or
// the keyboard (Enter or Space on the selected one). It tints its target image
// by state, and names its neighbours for the arrow keys.

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Image;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// The tint of each state, laid over the target image's colour.
struct ColorBlock {
  Color normal = Color::White();
  Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
  Color selected{0.96f, 0.96f, 0.96f, 1.0f};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};

  [[nodiscard]] Color For(SelectionState state) const;
};

class Button;

// Where each arrow key moves the selection from this button; an empty one stays.
struct Navigation {
  Ref<Button> up{};
  Ref<Button> down{};
  Ref<Button> left{};
  Ref<Button> right{};
};

class Button final : public Component, public PointerHandler {
 public:
  // A click of an interactable button.
  Event<> onClick;

  [[nodiscard]] bool Interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Its own flag, the canvas groups above it and being active together.
  [[nodiscard]] bool IsInteractable() const;

  // The image it tints; by default the image on its own object.
  [[nodiscard]] Image* TargetGraphic() const;
  void SetTargetGraphic(Ref<Image> image);
  [[nodiscard]] const ColorBlock& Colors() const { return colors_; }
  void SetColors(const ColorBlock& colors);

  [[nodiscard]] const Navigation& GetNavigation() const { return navigation_; }
  void SetNavigation(const Navigation& navigation) { navigation_ = navigation; }

  [[nodiscard]] SelectionState State() const;
  // Clicks as a release over it would: nothing when it is not interactable.
  void Press();

  void OnPointerEnter(const PointerEventData& data) override;
  void OnPointerExit(const PointerEventData& data) override;
  bool OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerClick(const PointerEventData& data) override;

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  friend class EventSystem;
  void SetSelected(bool selected) {
    selected_ = selected;
    ApplyTint();
  }
  void ApplyTint() const;

  bool interactable_ = true;
  Ref<Image> target_;
  ColorBlock colors_;
  Navigation navigation_;
  int pointersInside_ = 0;
  int pointersDown_ = 0;
  bool selected_ = false;
};

}  // namespace engine
