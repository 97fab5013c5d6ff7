#pragma once
// An input-action definition: action maps with their actions and bindings, and
// control schemes, as read from a JSON text. It owns its maps. A binding mask and
// a device list narrow which bindings are in effect.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_action.h"
#include "engine/input/input_action_map.h"
#include "engine/input/input_binding.h"
#include "engine/input/input_control.h"

namespace engine {

class InputActionAsset {
 public:
  struct LoadResult {
    std::unique_ptr<InputActionAsset> asset;
    std::string error;  // set when asset is empty
  };

  explicit InputActionAsset(std::string name);
  InputActionAsset(const InputActionAsset&) = delete;
  InputActionAsset& operator=(const InputActionAsset&) = delete;

  // Bounded reads; see InputActionReader for the shape and the limits.
  [[nodiscard]] static LoadResult FromJson(std::string_view text);
  [[nodiscard]] static LoadResult Load(const std::filesystem::path& file);

  [[nodiscard]] const std::string& Name() const { return name_; }
  [[nodiscard]] std::size_t MapCount() const { return maps_.size(); }
  [[nodiscard]] InputActionMap& MapAt(std::size_t index) const { return *maps_[index]; }
  // By name (without regard to case) or id.
  [[nodiscard]] InputActionMap* FindActionMap(std::string_view nameOrId) const;
  // "Tap", "BrackenfoldTouch/Tap", or the action's id with or without braces.
  // With errorIfNotFound a miss is logged as an error; it never throws.
  [[nodiscard]] InputAction* FindAction(std::string_view nameOrId,
                                        bool errorIfNotFound = false) const;
  // Every action, map by map.
  [[nodiscard]] std::vector<InputAction*> Actions() const;
  [[nodiscard]] bool Contains(const InputAction* action) const;
  // Every binding, map by map.
  [[nodiscard]] std::vector<InputBinding> Bindings() const;
  // The index in Bindings() of the first binding that matches the mask, and its
  // action (null if it has none); -1 when none matches.
  [[nodiscard]] int FindBinding(const InputBinding& mask, InputAction*& action) const;

  [[nodiscard]] const std::vector<InputControlScheme>& ControlSchemes() const {
    return controlSchemes_;
  }
  // -1 when there is no scheme of that name.
  [[nodiscard]] int FindControlSchemeIndex(std::string_view name) const;

  // Only bindings that match the mask are in effect; none means all.
  [[nodiscard]] const std::optional<InputBinding>& BindingMask() const { return bindingMask_; }
  void SetBindingMask(std::optional<InputBinding> mask);
  // Only controls of these devices are in effect; none means every device.
  [[nodiscard]] const std::optional<std::vector<InputDeviceKind>>& Devices() const {
    return devices_;
  }
  void SetDevices(std::optional<std::vector<InputDeviceKind>> devices);

  void Enable();
  void Disable();
  // True while any action is enabled.
  [[nodiscard]] bool Enabled() const;

 private:
  friend class InputActionReader;

  void RefreshControls();

  std::string name_;
  std::vector<std::unique_ptr<InputActionMap>> maps_;
  std::vector<InputControlScheme> controlSchemes_;
  std::optional<InputBinding> bindingMask_;
  std::optional<std::vector<InputDeviceKind>> devices_;
};

}  // namespace engine
