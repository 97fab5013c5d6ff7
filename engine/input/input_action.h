#pragma once
// One action of an action map: a name for what the player means ("Tap"), bound to
// controls. While enabled it follows its controls and tells its receivers when it
// started, performed and was cancelled.

#include <array>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/input/input_control.h"

namespace engine {

class InputActionMap;
class InputSystem;

enum class InputActionType { Value, Button, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Cancelled };

struct InputActionDefinition {
  std::string name;
  std::string id;
  InputActionType type = InputActionType::Value;
  std::string expectedControlType;
  std::string processors;
  std::string interactions;
  bool initialStateCheck = false;
};

// A button starts and performs on the press and cancels on the release; a value
// starts when its control is actuated, performs on every change and cancels when it
// lets go; a pass-through performs on every change. Disabling drops an action in
// progress without a word, so that nothing reaches a receiver once Disable() returns.
class InputAction {
 public:
  // What a receiver is told. The action is valid only during the notification.
  struct CallbackContext {
    InputActionPhase phase = InputActionPhase::Waiting;
    const InputAction* action = nullptr;
    InputControlValue value;

    [[nodiscard]] bool Started() const { return phase == InputActionPhase::Started; }
    [[nodiscard]] bool Performed() const { return phase == InputActionPhase::Performed; }
    [[nodiscard]] bool Cancelled() const { return phase == InputActionPhase::Cancelled; }
    [[nodiscard]] float ReadValue() const { return value.value; }
    [[nodiscard]] Vector2 ReadVector2() const { return value.vector; }
    [[nodiscard]] bool ReadValueAsButton() const { return value.actuated; }
  };
  using Notification = Event<const CallbackContext&>;

  InputAction(InputActionMap& map, InputActionDefinition definition);
  InputAction(const InputAction&) = delete;
  InputAction& operator=(const InputAction&) = delete;

  [[nodiscard]] const std::string& Name() const { return definition_.name; }
  [[nodiscard]] const std::string& Id() const { return definition_.id; }
  [[nodiscard]] InputActionType Type() const { return definition_.type; }
  [[nodiscard]] const InputActionDefinition& Definition() const { return definition_; }
  [[nodiscard]] InputActionMap& ActionMap() const { return map_; }

  [[nodiscard]] bool Enabled() const { return enabled_; }
  [[nodiscard]] InputActionPhase Phase() const { return phase_; }
  // Enabling an enabled action keeps its state; it only joins the current input
  // system again if the one it listened to is gone.
  void Enable();
  void Disable();

  [[nodiscard]] Notification& Started() { return started_; }
  [[nodiscard]] Notification& Performed() { return performed_; }
  [[nodiscard]] Notification& Cancelled() { return cancelled_; }

  // The controls its bindings name, after the definition's binding mask and device list.
  [[nodiscard]] const std::vector<InputControl>& Controls() const { return controls_; }

 private:
  friend class InputActionMap;
  friend class InputSystem;

  // The notifications a change of the controls calls for, in order.
  struct Due {
    std::array<InputActionPhase, 2> phases{};
    int count = 0;
    InputControlValue value;
  };

  [[nodiscard]] InputControlValue Read(const InputSystem& system) const;
  [[nodiscard]] Due Advance(const InputSystem& system);
  // Raises one notification. The action may be gone when this returns.
  void Notify(InputActionPhase phase, const InputControlValue& value);
  void Activate();
  void ResetState();
  void SetControls(std::vector<InputControl> controls);

  InputActionMap& map_;
  InputActionDefinition definition_;
  std::vector<InputControl> controls_;
  bool enabled_ = false;
  InputActionPhase phase_ = InputActionPhase::Disabled;
  // A control held when the action was enabled must let go before it counts.
  bool waitForRelease_ = false;
  InputControlValue last_;
  Notification started_;
  Notification performed_;
  Notification cancelled_;
};

}  // namespace engine
