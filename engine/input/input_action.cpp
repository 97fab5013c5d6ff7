/*
 * Turns readings of an action's controls into started, performed and cancelled notifications.
 * Advance compares the present reading with last_ and only lists the phases that are due; Notify
 * then sets phase_ and calls the receivers. The listed phases must be passed to Notify in order,
 * since the next Advance judges by phase_ whether the action is in progress.
 */
#include "engine/input/input_action.h"

#include <utility>

#include "engine/input/input_action_map.h"
#include "engine/input/input_system.h"

namespace engine {

InputAction::InputAction(InputActionMap& map, InputActionDefinition definition)
    : map_(map), definition_(std::move(definition)) {}

void InputAction::Enable() {
  // Listening comes before Activate, whose ResetState reads the controls through the map's input
  // system.
  if (!map_.Listen()) map_.WarnNotListening();
  Activate();
}

void InputAction::Activate() {
  if (enabled_) return;
  enabled_ = true;
  ResetState();
}

void InputAction::Disable() {
  if (!enabled_) return;
  enabled_ = false;
  phase_ = InputActionPhase::Disabled;
  waitForRelease_ = false;
  map_.StopListeningIfIdle();
}

void InputAction::ResetState() {
  phase_ = InputActionPhase::Waiting;
  const InputSystem* system = map_.System();
  const InputControlValue now = system ? Read(*system) : InputControlValue{};
  // A key held while the action is enabled is ignored until it is let go. With initialStateCheck
  // it counts instead: last_ stays blank and the next Advance reports Started and Performed.
  waitForRelease_ = !definition_.initialStateCheck && now.actuated &&
                    definition_.type != InputActionType::PassThrough;
  last_ = definition_.initialStateCheck ? InputControlValue{} : now;
}

void InputAction::SetControls(std::vector<InputControl> controls) {
  controls_ = std::move(controls);
  // New controls drop an action in progress back to Waiting without a Cancelled, and one already
  // held must be released first.
  if (enabled_) ResetState();
}

InputControlValue InputAction::Read(const InputSystem& system) const {
  // The first actuated control wins; with none, the first control speaks.
  InputControlValue first;
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const InputControlValue value = system.Read(controls_[i]);
    if (value.actuated) return value;
    if (i == 0) first = value;
  }
  return first;
}

InputAction::Due InputAction::Advance(const InputSystem& system) {
  Due due;
  const InputControlValue now = Read(system);
  due.value = now;
  if (definition_.type == InputActionType::PassThrough) {
    if (now != last_) due.phases[due.count++] = InputActionPhase::Performed;
    last_ = now;
    return due;
  }
  if (waitForRelease_) {
    if (!now.actuated) waitForRelease_ = false;
    last_ = now;
    return due;
  }
  // A value action whose control goes from rest to 0.4, then 0.7, then lets go yields Started and
  // Performed, then Performed, then Cancelled. A button skips the middle step. No pass lists more
  // than two phases, the size of Due::phases.
  const bool inProgress =
      phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;
  if (!inProgress && now.actuated) {
    due.phases[due.count++] = InputActionPhase::Started;
    due.phases[due.count++] = InputActionPhase::Performed;
  } else if (inProgress && !now.actuated) {
    due.phases[due.count++] = InputActionPhase::Cancelled;
  } else if (inProgress && definition_.type == InputActionType::Value && now != last_) {
    due.phases[due.count++] = InputActionPhase::Performed;
  }
  last_ = now;
  return due;
}

void InputAction::Notify(InputActionPhase phase, const InputControlValue& value) {
  const CallbackContext context{phase, this, value};
  // The phase is set before the call: the receiver may disable or destroy the action.
  switch (phase) {
    case InputActionPhase::Started:
      phase_ = InputActionPhase::Started;
      started_.Invoke(context);
      break;
    case InputActionPhase::Performed:
      phase_ = InputActionPhase::Performed;
      performed_.Invoke(context);
      break;
    case InputActionPhase::Cancelled:
      phase_ = InputActionPhase::Waiting;
      cancelled_.Invoke(context);
      break;
    case InputActionPhase::Disabled:
    case InputActionPhase::Waiting:
      break;
  }
}

}  // namespace engine
