#pragma once
// A named group of actions and their bindings, switched on and off together
// ("BrackenfoldTouch"). An enabled map listens to the current input system; it
// owns its actions, and the definition it belongs to owns it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_action.h"
#include "engine/input/input_binding.h"
#include "engine/input/input_control.h"

namespace engine {

class InputActionAsset;
class InputSystem;

namespace detail {
struct ActionMapRegistry;
}

class InputActionMap {
 public:
  InputActionMap(InputActionAsset& asset, std::string name, std::string id);
  ~InputActionMap();
  InputActionMap(const InputActionMap&) = delete;
  InputActionMap& operator=(const InputActionMap&) = delete;

  [[nodiscard]] const std::string& Name() const { return name_; }
  [[nodiscard]] const std::string& Id() const { return id_; }
  [[nodiscard]] InputActionAsset& Asset() const { return asset_; }

  [[nodiscard]] std::size_t ActionCount() const { return actions_.size(); }
  [[nodiscard]] InputAction& ActionAt(std::size_t index) const { return *actions_[index]; }
  // By name (without regard to case) or by id (with or without braces).
  [[nodiscard]] InputAction* FindAction(std::string_view nameOrId) const;
  [[nodiscard]] const std::vector<InputBinding>& Bindings() const { return bindings_; }

  // Enables or disables every action of the map.
  void Enable();
  void Disable();
  // True while any of its actions is enabled.
  [[nodiscard]] bool Enabled() const;

 private:
  friend class InputAction;
  friend class InputActionAsset;
  friend class InputActionReader;

  InputAction& AddAction(InputActionDefinition definition);
  // controls is empty when the path names nothing known; target may be null.
  void AddBinding(InputBinding binding, std::vector<InputControl> controls, InputAction* target);
  // Hands every action the controls of its bindings that pass the definition's
  // binding mask and device list.
  void RefreshControls();

  [[nodiscard]] bool IsListening() const;
  // Joins the current input system unless it listens already; false with none.
  // Actions that were enabled start afresh there, as if just enabled.
  bool Listen();
  void WarnNotListening() const;
  void StopListeningIfIdle();
  [[nodiscard]] InputSystem* System() const;

  InputActionAsset& asset_;
  std::string name_;
  std::string id_;
  std::vector<std::unique_ptr<InputAction>> actions_;
  std::vector<InputBinding> bindings_;
  std::vector<std::vector<InputControl>> bindingControls_;  // per binding
  std::vector<InputAction*> bindingTargets_;                // per binding
  std::weak_ptr<detail::ActionMapRegistry> registry_;
  std::uint64_t serial_ = 0;
};

}  // namespace engine
