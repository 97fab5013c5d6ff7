/*
 * Collects raw input events and, once per Update, plays them into the devices one at a time,
 * evaluating the registered maps' actions after each. Read gives the present state of a control.
 * Touch events the touchscreen defers wait in deferred_ for the next Update, and with simulation
 * on the left mouse button also drives a touch. Maps register in registry_, and evaluation reaches
 * them by serial, since receivers may change maps while being notified.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/input/input_action.h"
#include "engine/input/input_action_map.h"

namespace engine {
namespace {

// Live input systems in the order they were made; the last is the current one.
std::vector<InputSystem*>& LiveSystems() {
  static std::vector<InputSystem*> systems;
  return systems;
}

bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool IsTouchEvent(RawInput::Kind kind) {
  return kind == RawInput::Kind::TouchDown || kind == RawInput::Kind::TouchMove ||
         kind == RawInput::Kind::TouchUp || kind == RawInput::Kind::TouchCancel;
}

RawInput TouchEvent(RawInput::Kind kind, int touchId, std::optional<Vector2> position) {
  RawInput input;
  input.kind = kind;
  input.touchId = touchId;
  input.position = position;
  return input;
}

RawInput MouseEvent(RawInput::Kind kind, std::optional<Vector2> position,
                    MouseButton button = MouseButton::Left, bool down = false) {
  RawInput input;
  input.kind = kind;
  input.position = position;
  input.button = button;
  input.down = down;
  return input;
}

RawInput KeyEvent(RawInput::Kind kind, Key key) {
  RawInput input;
  input.kind = kind;
  input.key = key;
  return input;
}

InputControlValue ButtonValue(bool pressed) { return {pressed, pressed ? 1.0f : 0.0f, {}}; }

InputControlValue VectorValue(Vector2 v, bool actuated) { return {actuated, v.Length(), v}; }

// Actuated means non-zero here: (3, 4) reads as value 5 and actuated, (0, 0) as value 0 and not
// actuated.
InputControlValue MovementValue(Vector2 v) { return VectorValue(v, v.x != 0.0f || v.y != 0.0f); }

}  // namespace

InputSystem::InputSystem() : registry_(std::make_shared<detail::ActionMapRegistry>()) {
  registry_->system = this;
  LiveSystems().push_back(this);
}

InputSystem::~InputSystem() {
  // Anyone still sharing the registry then sees that no system stands behind it.
  registry_->system = nullptr;
  // Erases by value, so systems may go in any order: with A and B made in turn, destroying B makes
  // A current again.
  std::erase(LiveSystems(), this);
}

InputSystem* InputSystem::Current() {
  return LiveSystems().empty() ? nullptr : LiveSystems().back();
}

Touchscreen* InputSystem::GetTouchscreen() {
  // Simulation counts as a touchscreen, so touch controls also read without a connected one.
  return touchscreenConnected_ || touchSimulation_ ? &touchscreen_ : nullptr;
}
const Touchscreen* InputSystem::GetTouchscreen() const {
  return touchscreenConnected_ || touchSimulation_ ? &touchscreen_ : nullptr;
}
Mouse* InputSystem::GetMouse() { return mouseConnected_ ? &mouse_ : nullptr; }
const Mouse* InputSystem::GetMouse() const { return mouseConnected_ ? &mouse_ : nullptr; }
Keyboard* InputSystem::GetKeyboard() { return keyboardConnected_ ? &keyboard_ : nullptr; }
const Keyboard* InputSystem::GetKeyboard() const {
  return keyboardConnected_ ? &keyboard_ : nullptr;
}

void InputSystem::SetConnected(InputDeviceKind device, bool connected) {
  switch (device) {
    case InputDeviceKind::Mouse:
      mouseConnected_ = connected;
      break;
    case InputDeviceKind::Keyboard:
      keyboardConnected_ = connected;
      break;
    case InputDeviceKind::Touchscreen:
      touchscreenConnected_ = connected;
      break;
  }
}

bool InputSystem::IsConnected(InputDeviceKind device) const {
  switch (device) {
    case InputDeviceKind::Mouse:
      return mouseConnected_;
    case InputDeviceKind::Keyboard:
      return keyboardConnected_;
    case InputDeviceKind::Touchscreen:
      break;
  }
  return touchscreenConnected_;
}

void InputSystem::Queue(const RawInput& input) {
  // One NaN or infinite coordinate is enough to drop the event. Scroll amounts are covered too,
  // since they travel in position.
  if (input.position && !IsFinite(*input.position)) {
    Log::Warning("An input event with a position that is not a number was dropped.");
    return;
  }
  queue_.push_back(input);
}

void InputSystem::TouchDown(int touchId, Vector2 position) {
  Queue(TouchEvent(RawInput::Kind::TouchDown, touchId, position));
}
void InputSystem::TouchMove(int touchId, Vector2 position) {
  Queue(TouchEvent(RawInput::Kind::TouchMove, touchId, position));
}
void InputSystem::TouchUp(int touchId, std::optional<Vector2> position) {
  Queue(TouchEvent(RawInput::Kind::TouchUp, touchId, position));
}
void InputSystem::TouchCancel(int touchId) {
  Queue(TouchEvent(RawInput::Kind::TouchCancel, touchId, std::nullopt));
}
void InputSystem::MouseMove(Vector2 position) {
  Queue(MouseEvent(RawInput::Kind::MouseMove, position));
}
void InputSystem::MouseDown(MouseButton button) {
  Queue(MouseEvent(RawInput::Kind::MouseButton, std::nullopt, button, true));
}
void InputSystem::MouseUp(MouseButton button) {
  Queue(MouseEvent(RawInput::Kind::MouseButton, std::nullopt, button, false));
}
void InputSystem::MouseScroll(Vector2 delta) {
  Queue(MouseEvent(RawInput::Kind::MouseScroll, delta));
}
void InputSystem::KeyDown(Key key) { Queue(KeyEvent(RawInput::Kind::KeyDown, key)); }
void InputSystem::KeyUp(Key key) { Queue(KeyEvent(RawInput::Kind::KeyUp, key)); }

// One frame. Each event is followed by an evaluation, so a press and a release queued in the same
// frame are both evaluated instead of cancelling out.
void InputSystem::Update() {
  touchscreen_.BeginFrame();
  mouse_.BeginFrame();
  keyboard_.BeginFrame();
  ApplySwitches();
  // Also the initial state check of actions enabled since the last frame.
  EvaluateActions();

  // Held-back events go first: they happened before anything queued since.
  std::vector<RawInput> events = std::move(deferred_);
  deferred_.clear();
  // Must be empty before the replay: ApplyTouch puts back any event whose id is listed, so an old
  // id would hold its touch back for good.
  deferredTouchIds_.clear();
  events.insert(events.end(), queue_.begin(), queue_.end());
  // Emptied before the events run; whatever a receiver queues meanwhile waits for the next Update.
  queue_.clear();
  for (const RawInput& input : events) {
    Apply(input);
    EvaluateActions();
  }
}

void InputSystem::ApplySwitches() {
  if (!multiTouch_) touchscreen_.CancelAllButFirst();
  if (!touchSimulation_ && simulatedTouchDown_) {
    simulatedTouchDown_ = false;
    touchscreen_.Cancel(kSimulatedTouchId);
    touchscreen_.Forget(kSimulatedTouchId);
    // Held-back events of the simulated touch go as well, or they would be replayed after its
    // cancel.
    std::erase_if(deferred_, [](const RawInput& e) {
      return IsTouchEvent(e.kind) && e.touchId == kSimulatedTouchId;
    });
  }
}

void InputSystem::Apply(const RawInput& input) {
  switch (input.kind) {
    case RawInput::Kind::TouchDown:
    case RawInput::Kind::TouchMove:
    case RawInput::Kind::TouchUp:
    case RawInput::Kind::TouchCancel:
      ApplyTouch(input);
      break;
    case RawInput::Kind::MouseMove:
      if (!input.position) break;
      mouse_.MoveTo(*input.position);
      // Moves reach the touch only between press and release; a hovering mouse touches nothing.
      if (simulatedTouchDown_) {
        ApplyTouch(TouchEvent(RawInput::Kind::TouchMove, kSimulatedTouchId, input.position));
      }
      break;
    case RawInput::Kind::MouseButton:
      ApplyMouseButton(input.button, input.down);
      break;
    case RawInput::Kind::MouseScroll:
      if (input.position) mouse_.AddScroll(*input.position);
      break;
    case RawInput::Kind::KeyDown:
      keyboard_.SetKey(input.key, true);
      break;
    case RawInput::Kind::KeyUp:
      keyboard_.SetKey(input.key, false);
      break;
  }
}

void InputSystem::ApplyMouseButton(MouseButton button, bool down) {
  mouse_.SetButton(button, down);
  if (button != MouseButton::Left) return;
  // A second press while the simulated touch is down starts no other one. The release asks only
  // for the flag, not for touchSimulation_, so a touch that was begun is ended even if the switch
  // went off in this frame.
  if (down && touchSimulation_ && !simulatedTouchDown_) {
    simulatedTouchDown_ = true;
    ApplyTouch(TouchEvent(RawInput::Kind::TouchDown, kSimulatedTouchId, mouse_.Position()));
  } else if (!down && simulatedTouchDown_) {
    simulatedTouchDown_ = false;
    ApplyTouch(TouchEvent(RawInput::Kind::TouchUp, kSimulatedTouchId, mouse_.Position()));
  }
}

void InputSystem::ApplyTouch(const RawInput& input) {
  // Once one event of a touch is deferred, all its later events this frame follow it, or an Up
  // could overtake its Down. If touch 3's Down is deferred, its Move and Up queue behind it and
  // are replayed in that order.
  const bool heldBack = std::find(deferredTouchIds_.begin(), deferredTouchIds_.end(),
                                  input.touchId) != deferredTouchIds_.end();
  // Starts as Deferred, so a held-back event skips the touchscreen and goes straight to the append
  // at the end.
  Touchscreen::Outcome outcome = Touchscreen::Outcome::Deferred;
  if (!heldBack) {
    switch (input.kind) {
      case RawInput::Kind::TouchDown:
        // A Down without a position lands at (0, 0); a Move without one is ignored.
        outcome = touchscreen_.Down(input.touchId, input.position.value_or(Vector2{}), multiTouch_);
        break;
      case RawInput::Kind::TouchMove:
        outcome = input.position ? touchscreen_.Move(input.touchId, *input.position)
                                 : Touchscreen::Outcome::Ignored;
        break;
      case RawInput::Kind::TouchUp:
        outcome = touchscreen_.End(input.touchId, input.position, TouchPhase::Ended);
        break;
      default:
        outcome = touchscreen_.End(input.touchId, input.position, TouchPhase::Canceled);
        break;
    }
  }
  if (outcome != Touchscreen::Outcome::Deferred) return;
  if (!heldBack) deferredTouchIds_.push_back(input.touchId);
  deferred_.push_back(input);
}

// A control of an absent device reads as default: not actuated, zero. The touchscreen test goes
// through GetTouchscreen, so simulated touch passes it.
InputControlValue InputSystem::Read(const InputControl& control) const {
  using Kind = InputControl::Kind;
  switch (control.Device()) {
    case InputDeviceKind::Mouse:
      if (!mouseConnected_) return {};
      break;
    case InputDeviceKind::Keyboard:
      if (!keyboardConnected_) return {};
      break;
    case InputDeviceKind::Touchscreen:
      if (!GetTouchscreen()) return {};
      break;
  }
  const Touch& primary = touchscreen_.PrimaryTouch();
  switch (control.kind) {
    case Kind::MouseButton:
      return ButtonValue(mouse_.Button(control.button).IsPressed());
    case Kind::MousePosition:
      return MovementValue(mouse_.Position());
    case Kind::MouseDelta:
      return MovementValue(mouse_.Delta());
    case Kind::MouseScroll:
      return MovementValue(mouse_.Scroll());
    case Kind::TouchPress:
      return ButtonValue(touchscreen_.IsPressed());
    case Kind::PrimaryTouch:
    case Kind::TouchPosition:
      // Progress decides, not the vector: a touch held at (0, 0) is actuated.
      return VectorValue(primary.position, primary.IsInProgress());
    case Kind::TouchDelta:
      return MovementValue(primary.delta);
    case Kind::Key:
      return ButtonValue(keyboard_.GetKey(control.key).IsPressed());
  }
  return {};
}

void InputSystem::EvaluateActions() {
  if (registry_->entries.empty()) return;
  // A copy, because notifying can add or remove entries. A map registered meanwhile waits for the
  // next evaluation.
  std::vector<std::uint64_t> serials;
  serials.reserve(registry_->entries.size());
  for (const auto& entry : registry_->entries) serials.push_back(entry.serial);

  // Receivers may enable, disable or destroy maps while they are notified: every
  // step looks the map up again instead of trusting a pointer across a call.
  for (const std::uint64_t serial : serials) {
    for (std::size_t i = 0;; ++i) {
      InputActionMap* map = registry_->Find(serial);
      if (!map || i >= map->ActionCount()) break;
      InputAction& action = map->ActionAt(i);
      if (!action.Enabled()) continue;
      const InputAction::Due due = action.Advance(*this);
      for (int k = 0; k < due.count; ++k) {
        // The order matters: a destroyed map is gone from the registry, and only while it is still
        // found may `action` be touched. With two phases due, a receiver that disables the action
        // on the first keeps the second from being sent.
        if (registry_->Find(serial) != map || !action.Enabled()) break;
        action.Notify(due.phases[static_cast<std::size_t>(k)], due.value);
      }
    }
  }
}

}  // namespace engine
