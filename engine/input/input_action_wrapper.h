#pragma once
// What every wrapper of an input definition passes straight to the definition it
// owns. A game's wrapper adds its maps, their views and their receivers; once it
// disposes of the definition every pass-through here does nothing.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_action.h"
#include "engine/input/input_action_asset.h"
#include "engine/input/input_binding.h"

namespace engine {

class InputActionWrapper {
 public:
  InputActionWrapper(const InputActionWrapper&) = delete;
  InputActionWrapper& operator=(const InputActionWrapper&) = delete;

  // Null after the wrapper disposed of it.
  [[nodiscard]] InputActionAsset* Asset() const { return asset_.get(); }

  [[nodiscard]] std::optional<InputBinding> BindingMask() const;
  void SetBindingMask(std::optional<InputBinding> mask);
  [[nodiscard]] std::optional<std::vector<InputDeviceKind>> Devices() const;
  void SetDevices(std::optional<std::vector<InputDeviceKind>> devices);
  [[nodiscard]] std::vector<InputControlScheme> ControlSchemes() const;
  [[nodiscard]] bool Contains(const InputAction* action) const;
  [[nodiscard]] std::vector<InputAction*> Actions() const;
  void Enable();
  void Disable();
  [[nodiscard]] std::vector<InputBinding> Bindings() const;
  [[nodiscard]] InputAction* FindAction(std::string_view actionNameOrId,
                                        bool errorIfNotFound = false) const;
  [[nodiscard]] int FindBinding(const InputBinding& bindingMask, InputAction*& action) const;

 protected:
  // `definitionName` names the definition in error lines.
  InputActionWrapper(std::unique_ptr<InputActionAsset> asset, std::string definitionName);
  ~InputActionWrapper() = default;

  void DestroyAsset() { asset_.reset(); }

 private:
  std::unique_ptr<InputActionAsset> asset_;
  std::string definitionName_;
};

}  // namespace engine
