#pragma once
// The interface's input, one per world (world.Extensions()), made by the first
// canvas. Once per frame, right after the input devices have taken the frame's
// events and before any component starts or updates, it hit-tests every pointer
// against the canvases as they were last drawn, sends enter, exit, press,
// release, click and drag to the widgets, and moves and presses the keyboard
// selection. A click's handlers therefore run before the frame's updates.
//
// Pointers are the fingers and the mouse. With touch simulation on, the mouse's
// left button already drives a touch; that touch is the mouse pointer's press,
// so one click of the mouse clicks once.

#include <vector>

#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Button;
class Component;
class GameObject;
class World;

class EventSystem {
 public:
  // Screen pixels a press moves before it becomes a drag, at a canvas scale of 1.
  static constexpr float kDragThreshold = 12.0f;

  EventSystem() = default;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // The world's event system, made and hooked into its frame on first use.
  static EventSystem& Of(World& world);

  // The object of the topmost raycast target under a screen point: canvases from
  // the highest sort order down, within one the last drawn first (later
  // siblings over earlier ones, children over their parent). Groups that do not
  // block input are passed through. Null when nothing is hit.
  [[nodiscard]] GameObject* Raycast(Vector2 screen) const;

  // The keyboard selection.
  [[nodiscard]] Button* Selected() const;
  void SetSelected(Button* button);
  // What the first arrow key selects when nothing is selected yet; without it the
  // first interactable button on the topmost canvas.
  void SetFirstSelected(Ref<Button> button) { firstSelected_ = button; }
  // While held, the arrows, Enter and Space leave the selection alone: a game that
  // is played by those keys takes them for itself until it lets go.
  void HoldKeyboard(bool held) { keyboardHeld_ = held; }
  [[nodiscard]] bool KeyboardHeld() const { return keyboardHeld_; }

  // Runs the frame's input; the world calls it through the hook that Of() sets.
  void Process();

 private:
  struct Pointer {
    int id = 0;
    Vector2 position;
    Vector2 pressPosition;
    std::vector<Ref<GameObject>> hovered;  // the hit object and its ancestors, hit first
    Ref<Component> pressTarget;
    Ref<Component> dragTarget;
    bool down = false;
    bool dragging = false;
    bool seen = false;  // still there this frame
    bool fresh = true;  // no position from an earlier frame yet
  };

  void ProcessPointer(Pointer& pointer, Vector2 position, bool pressed, bool released, bool held);
  void Hover(Pointer& pointer, GameObject* hit, const PointerEventData& data);
  void Press(Pointer& pointer, GameObject* hit, const PointerEventData& data);
  void Drag(Pointer& pointer, const PointerEventData& data);
  void Release(Pointer& pointer, GameObject* hit, const PointerEventData& data);
  void ProcessKeyboard();
  void Navigate(int direction);
  [[nodiscard]] Button* FirstSelectable() const;
  Pointer& PointerFor(int id);

  World* world_ = nullptr;
  ScopedConnection frameHook_;
  std::vector<Pointer> pointers_;
  // The frame's graphics in drawing order, kept to spare an allocation per frame.
  mutable std::vector<DrawItem> items_;
  Ref<Button> selected_;
  Ref<Button> firstSelected_;
  bool keyboardHeld_ = false;
};

}  // namespace engine
