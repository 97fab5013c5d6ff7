/*
 * Polls the input devices once a frame and turns their state into events. OnUpdate first settles
 * touch simulation, then reads touches and, off mobile, the mouse and keyboard. The simulation
 * flag in the input system divides the work: while it is on, a left click reaches subscribers
 * through HandleTouch, otherwise through HandleMouse. Pointer down, delta and up events pass
 * through FirePointer from either side, which also records their device.
 */
#include "game/input/global_input_manager.h"

#include <array>

#include "engine/input/input_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace game {

bool GlobalInputManager::MouseIsNull() const { return GetWorld().Input().GetMouse() == nullptr; }

bool GlobalInputManager::KeyboardIsNull() const {
  return GetWorld().Input().GetKeyboard() == nullptr;
}

void GlobalInputManager::HandleMultiTouch(bool enableMultiTouch) {
  GetWorld().Input().SetMultiTouch(enableMultiTouch);
}

void GlobalInputManager::OnCreate() {
  // Must precede DecideTouchSimulation, which reads it and would not decide again until the
  // touchscreen's presence changed.
  IsChromebook = IsChromebookLike(system_);
  engine::InputSystem& input = GetWorld().Input();
  DecideTouchSimulation(input);
  HandleMultiTouch(false);
  Current = *this;
  // Only a root object is kept by this call; a child's life follows its parent.
  if (!Owner().Parent()) GetWorld().KeepAcrossScenes(Owner());
}

void GlobalInputManager::OnDestroy() {
  // If another manager has taken over Current, its reference is left alone.
  if (Current.Get() == this) Current = nullptr;
}

void GlobalInputManager::DecideTouchSimulation(engine::InputSystem& input) {
  // A backend reports its devices with its first frame, after the boot scene that
  // makes this manager was built, so the decision is taken again when it does.
  const bool touchscreen = input.IsConnected(engine::InputDeviceKind::Touchscreen);
  // The stored value starts empty, which equals neither true nor false, so the first call always
  // decides. Later calls go on only when a touchscreen has appeared or gone.
  if (decidedForTouchscreen_ == touchscreen) return;
  decidedForTouchscreen_ = touchscreen;
  const bool desktopWithoutTouchscreen = !system_.mobile && !touchscreen;
  if (IsChromebook || desktopWithoutTouchscreen) input.SetTouchSimulation(true);
}

void GlobalInputManager::OnUpdate() {
  engine::InputSystem& input = GetWorld().Input();
  DecideTouchSimulation(input);
  // On mobile the mouse and keyboard are not read, so their events do not fire there.
  if (system_.mobile) {
    HandleTouch(input);
    return;
  }
  HandleTouch(input);
  HandleMouse(input);
  HandleKeyboard(input);
}

void GlobalInputManager::FirePointer(engine::InputEvent& event, engine::Vector2 value,
                                     PointerDevice device) {
  // Recorded before the event fires, so a subscriber asking LastPointerDevice() inside its handler
  // gets the device of this very event.
  lastPointerDevice_ = device;
  event.Invoke(value);
}

void GlobalInputManager::HandleTouch(engine::InputSystem& input) {
  const engine::Touchscreen* touchscreen = input.GetTouchscreen();
  if (!touchscreen) {
    // Without a touchscreen the flag would otherwise keep its value from the last frame that had
    // one.
    IsTouchingWithTwoFingers = false;
    return;
  }
  const std::vector<engine::Touch>& touches = touchscreen->ActiveTouches();
  IsTouchingWithTwoFingers = touches.size() == 2;
  if (touches.empty()) return;
  // Only the first active touch drives the pointer, so this method fires at most one pointer event
  // a frame. With two fingers down, the second shows only in IsTouchingWithTwoFingers.
  const engine::Touch& first = touches.front();
  const PointerDevice device = first.touchId == engine::InputSystem::kSimulatedTouchId
                                   ? PointerDevice::Mouse
                                   : PointerDevice::Touch;
  switch (first.phase) {
    case engine::TouchPhase::Began:
      FirePointer(PointerDownEvent, first.position, device);
      break;
    case engine::TouchPhase::Moved:
      FirePointer(PointerDeltaEvent, first.delta, device);
      break;
    case engine::TouchPhase::Ended:
    // A cancelled touch counts as a release, so a drag that began with a pointer down also gets
    // its pointer up.
    case engine::TouchPhase::Canceled:
      FirePointer(PointerUpEvent, first.position, device);
      break;
    case engine::TouchPhase::None:
    case engine::TouchPhase::Stationary:
      break;
  }
}

void GlobalInputManager::HandleMouse(engine::InputSystem& input) {
  const engine::Mouse* mouse = input.GetMouse();
  if (!mouse) return;
  const engine::Vector2 position = mouse->Position();
  // Fires in every frame with a mouse, moved or not, and leaves LastPointerDevice() as it was.
  MousePositionEvent.Invoke(position);
  // With touch simulation the left button's press is the simulated touch, which
  // the touch handling has already reported: firing it again here would make
  // every click act twice.
  if (!input.TouchSimulationEnabled()) {
    const engine::ButtonState& left = mouse->LeftButton();
    if (left.WasPressedThisFrame()) FirePointer(PointerDownEvent, position, PointerDevice::Mouse);
    // Fires in each frame the button is held, even with a delta of zero, whereas a touch sends
    // deltas only in its Moved phase.
    if (left.IsPressed()) FirePointer(PointerDeltaEvent, mouse->Delta(), PointerDevice::Mouse);
    if (left.WasReleasedThisFrame()) FirePointer(PointerUpEvent, position, PointerDevice::Mouse);
  }
  // Handled with or without touch simulation, which stands in for the left button only.
  const engine::ButtonState& right = mouse->RightButton();
  if (right.WasPressedThisFrame()) MouseRightButtonDownEvent.Invoke(position);
  if (right.WasReleasedThisFrame()) MouseRightButtonUpEvent.Invoke(position);
}

void GlobalInputManager::HandleKeyboard(engine::InputSystem& input) {
  const engine::Keyboard* keyboard = input.GetKeyboard();
  if (!keyboard) return;
  struct Arrow {
    engine::Key key;
    engine::Event<>& once;
    engine::Event<>& held;
  };
  // Pairs each key with references to this manager's own events, so one loop serves all four
  // arrows.
  const std::array<Arrow, 4> arrows = {{
      {engine::Key::LeftArrow, ArrowLeftEvent, ArrowLeftContinuousEvent},
      {engine::Key::RightArrow, ArrowRightEvent, ArrowRightContinuousEvent},
      {engine::Key::UpArrow, ArrowUpEvent, ArrowUpContinuousEvent},
      {engine::Key::DownArrow, ArrowDownEvent, ArrowDownContinuousEvent},
  }};
  for (const Arrow& arrow : arrows) {
    const engine::ButtonState& key = keyboard->GetKey(arrow.key);
    // In the frame a key goes down both events fire, the single one first; after that only the
    // continuous one does until release.
    if (key.WasPressedThisFrame()) arrow.once.Invoke();
    if (key.IsPressed()) arrow.held.Invoke();
  }
  if (keyboard->GetKey(engine::Key::LeftShift).WasPressedThisFrame()) LeftShiftEvent.Invoke();
  if (keyboard->GetKey(engine::Key::Space).WasPressedThisFrame()) SpaceEvent.Invoke();
}

}  // namespace game
