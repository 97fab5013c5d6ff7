/*
 * Passes each call on to the owned asset while there is one and otherwise answers with an empty
 * value. Disposal is just the asset pointer turning null, so each forwarding method tests it
 * first. Lists come back as copies and outlive the asset, but the InputAction pointers in them
 * belong to it and do not.
 */
#include "engine/input/input_action_wrapper.h"

#include <utility>

#include "engine/core/log.h"

namespace engine {

InputActionWrapper::InputActionWrapper(std::unique_ptr<InputActionAsset> asset,
                                       std::string definitionName)
    : asset_(std::move(asset)), definitionName_(std::move(definitionName)) {}

std::optional<InputBinding> InputActionWrapper::BindingMask() const {
  return asset_ ? asset_->BindingMask() : std::nullopt;
}

void InputActionWrapper::SetBindingMask(std::optional<InputBinding> mask) {
  if (asset_) asset_->SetBindingMask(std::move(mask));
}

std::optional<std::vector<InputDeviceKind>> InputActionWrapper::Devices() const {
  return asset_ ? asset_->Devices() : std::nullopt;
}

void InputActionWrapper::SetDevices(std::optional<std::vector<InputDeviceKind>> devices) {
  if (asset_) asset_->SetDevices(std::move(devices));
}

std::vector<InputControlScheme> InputActionWrapper::ControlSchemes() const {
  return asset_ ? asset_->ControlSchemes() : std::vector<InputControlScheme>{};
}

bool InputActionWrapper::Contains(const InputAction* action) const {
  return asset_ && asset_->Contains(action);
}

std::vector<InputAction*> InputActionWrapper::Actions() const {
  return asset_ ? asset_->Actions() : std::vector<InputAction*>{};
}

void InputActionWrapper::Enable() {
  if (asset_) asset_->Enable();
}

void InputActionWrapper::Disable() {
  if (asset_) asset_->Disable();
}

std::vector<InputBinding> InputActionWrapper::Bindings() const {
  return asset_ ? asset_->Bindings() : std::vector<InputBinding>{};
}

InputAction* InputActionWrapper::FindAction(std::string_view actionNameOrId,
                                            bool errorIfNotFound) const {
  // A disposed wrapper logs here, by its definition's name, and only when the caller asked for
  // errors; otherwise the asset decides what to report.
  if (!asset_) {
    if (errorIfNotFound) Log::Error("The input definition " + definitionName_ + " is disposed.");
    return nullptr;
  }
  return asset_->FindAction(actionNameOrId, errorIfNotFound);
}

int InputActionWrapper::FindBinding(const InputBinding& bindingMask, InputAction*& action) const {
  // Set before the test so a disposed wrapper never leaves the caller's old pointer in place; the
  // result is then -1.
  action = nullptr;
  return asset_ ? asset_->FindBinding(bindingMask, action) : -1;
}

}  // namespace engine
