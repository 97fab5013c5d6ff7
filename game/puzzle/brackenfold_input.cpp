#include "game/puzzle/brackenfold_input.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/paths.h"

#include "game/puzzle/brackenfold_input_definition.h"

namespace game {
namespace {

constexpr const char* kDefinitionName = "BrackenfoldInput";

}  // namespace

std::unique_ptr<BrackenfoldInput> BrackenfoldInput::Create() {
  std::string error;
  std::unique_ptr<BrackenfoldInput> input =
      Wrap(engine::InputActionAsset::Load(engine::Paths::AssetsPath() / kAssetFile), error);
  if (input) return input;
  // Both maps are needed: without one of them the puzzle cannot be played at all.
  std::string builtInError;
  input = Wrap(engine::InputActionAsset::FromJson(kBuiltInInputDefinition), builtInError);
  engine::Log::Error(std::string("The input definition ") + kDefinitionName + " " + error +
                     (input ? "; the built-in copy of the shipped definition is used instead."
                            : "; the built-in copy cannot be used either: it " + builtInError));
  return input;
}

std::unique_ptr<BrackenfoldInput> BrackenfoldInput::FromJson(std::string_view text) {
  std::string error;
  std::unique_ptr<BrackenfoldInput> input = Wrap(engine::InputActionAsset::FromJson(text), error);
  if (!input)
    engine::Log::Error(std::string("The input definition ") + kDefinitionName + " " + error + ".");
  return input;
}

std::unique_ptr<BrackenfoldInput> BrackenfoldInput::Wrap(
    engine::InputActionAsset::LoadResult loaded, std::string& error) {
  if (!loaded.asset) {
    error = "cannot be read: " + loaded.error;
    return nullptr;
  }
  auto input = std::unique_ptr<BrackenfoldInput>(new BrackenfoldInput(std::move(loaded.asset)));
  error = input->MissingParts();
  if (!error.empty()) return nullptr;
  return input;
}

BrackenfoldInput::BrackenfoldInput(std::unique_ptr<engine::InputActionAsset> asset)
    : asset_(std::move(asset)) {
  m_BrackenfoldPC = asset_->FindActionMap("BrackenfoldPC");
  m_BrackenfoldTouch = asset_->FindActionMap("BrackenfoldTouch");
  if (m_BrackenfoldPC) m_BrackenfoldPC_Click = m_BrackenfoldPC->FindAction("Click");
  if (m_BrackenfoldTouch) m_BrackenfoldTouch_Tap = m_BrackenfoldTouch->FindAction("Tap");
}

std::string BrackenfoldInput::MissingParts() const {
  std::vector<std::string> missing;
  if (!m_BrackenfoldPC) missing.emplace_back("action map 'BrackenfoldPC'");
  if (!m_BrackenfoldTouch) missing.emplace_back("action map 'BrackenfoldTouch'");
  if (m_BrackenfoldPC && !m_BrackenfoldPC_Click)
    missing.emplace_back("action 'BrackenfoldPC/Click'");
  if (m_BrackenfoldTouch && !m_BrackenfoldTouch_Tap)
    missing.emplace_back("action 'BrackenfoldTouch/Tap'");
  if (missing.empty()) return {};
  std::string text = "has no " + missing[0];
  for (std::size_t i = 1; i < missing.size(); ++i) text += " and no " + missing[i];
  return text;
}

BrackenfoldInput::~BrackenfoldInput() { Dispose(); }

void BrackenfoldInput::Dispose() {
  m_BrackenfoldPCActionsCallbackInterfaces.Clear();
  m_BrackenfoldTouchActionsCallbackInterfaces.Clear();
  m_BrackenfoldPC = nullptr;
  m_BrackenfoldPC_Click = nullptr;
  m_BrackenfoldTouch = nullptr;
  m_BrackenfoldTouch_Tap = nullptr;
  asset_.reset();
}

std::optional<engine::InputBinding> BrackenfoldInput::BindingMask() const {
  return asset_ ? asset_->BindingMask() : std::nullopt;
}

void BrackenfoldInput::SetBindingMask(std::optional<engine::InputBinding> mask) {
  if (asset_) asset_->SetBindingMask(std::move(mask));
}

std::optional<std::vector<engine::InputDeviceKind>> BrackenfoldInput::Devices() const {
  return asset_ ? asset_->Devices() : std::nullopt;
}

void BrackenfoldInput::SetDevices(std::optional<std::vector<engine::InputDeviceKind>> devices) {
  if (asset_) asset_->SetDevices(std::move(devices));
}

std::vector<engine::InputControlScheme> BrackenfoldInput::ControlSchemes() const {
  return asset_ ? asset_->ControlSchemes() : std::vector<engine::InputControlScheme>{};
}

bool BrackenfoldInput::Contains(const engine::InputAction* action) const {
  return asset_ && asset_->Contains(action);
}

std::vector<engine::InputAction*> BrackenfoldInput::Actions() const {
  return asset_ ? asset_->Actions() : std::vector<engine::InputAction*>{};
}

void BrackenfoldInput::Enable() {
  if (asset_) asset_->Enable();
}

void BrackenfoldInput::Disable() {
  if (asset_) asset_->Disable();
}

std::vector<engine::InputBinding> BrackenfoldInput::Bindings() const {
  return asset_ ? asset_->Bindings() : std::vector<engine::InputBinding>{};
}

engine::InputAction* BrackenfoldInput::FindAction(std::string_view actionNameOrId,
                                                  bool errorIfNotFound) const {
  if (!asset_) {
    if (errorIfNotFound)
      engine::Log::Error(std::string("The input definition ") + kDefinitionName + " is disposed.");
    return nullptr;
  }
  return asset_->FindAction(actionNameOrId, errorIfNotFound);
}

int BrackenfoldInput::FindBinding(const engine::InputBinding& bindingMask,
                                  engine::InputAction*& action) const {
  action = nullptr;
  return asset_ ? asset_->FindBinding(bindingMask, action) : -1;
}

// The pointer map's view.

void BrackenfoldInput::BrackenfoldPCActions::Enable() const {
  if (Get()) Get()->Enable();
}

void BrackenfoldInput::BrackenfoldPCActions::Disable() const {
  if (Get()) Get()->Disable();
}

bool BrackenfoldInput::BrackenfoldPCActions::Enabled() const { return Get() && Get()->Enabled(); }

void BrackenfoldInput::BrackenfoldPCActions::AddCallbacks(IBrackenfoldPCActions* instance) const {
  if (!Click()) return;
  wrapper_->m_BrackenfoldPCActionsCallbackInterfaces.Add(
      instance, {{Click(), &IBrackenfoldPCActions::OnClick}});
}

void BrackenfoldInput::BrackenfoldPCActions::RemoveCallbacks(
    IBrackenfoldPCActions* instance) const {
  wrapper_->m_BrackenfoldPCActionsCallbackInterfaces.Remove(instance);
}

void BrackenfoldInput::BrackenfoldPCActions::SetCallbacks(IBrackenfoldPCActions* instance) const {
  wrapper_->m_BrackenfoldPCActionsCallbackInterfaces.Clear();
  AddCallbacks(instance);
}

// The touch map's view.

void BrackenfoldInput::BrackenfoldTouchActions::Enable() const {
  if (Get()) Get()->Enable();
}

void BrackenfoldInput::BrackenfoldTouchActions::Disable() const {
  if (Get()) Get()->Disable();
}

bool BrackenfoldInput::BrackenfoldTouchActions::Enabled() const {
  return Get() && Get()->Enabled();
}

void BrackenfoldInput::BrackenfoldTouchActions::AddCallbacks(
    IBrackenfoldTouchActions* instance) const {
  if (!Tap()) return;
  wrapper_->m_BrackenfoldTouchActionsCallbackInterfaces.Add(
      instance, {{Tap(), &IBrackenfoldTouchActions::OnTap}});
}

void BrackenfoldInput::BrackenfoldTouchActions::RemoveCallbacks(
    IBrackenfoldTouchActions* instance) const {
  wrapper_->m_BrackenfoldTouchActionsCallbackInterfaces.Remove(instance);
}

void BrackenfoldInput::BrackenfoldTouchActions::SetCallbacks(
    IBrackenfoldTouchActions* instance) const {
  wrapper_->m_BrackenfoldTouchActionsCallbackInterfaces.Clear();
  AddCallbacks(instance);
}

}  // namespace game
