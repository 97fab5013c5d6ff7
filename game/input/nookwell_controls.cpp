#include "game/input/nookwell_controls.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/platform/paths.h"

namespace game {
namespace {

constexpr const char* kDefinitionName = "Nookwell Controls";
constexpr const char* kMapName = "Nookwell";
constexpr const char* kTapName = "ChromebookTouchPadTap";
constexpr const char* kSchemeName = "Chromebook";

}  // namespace

std::unique_ptr<NookwellControls> NookwellControls::Create() {
  return Wrap(engine::InputActionAsset::Load(engine::Paths::AssetsPath() / kAssetFile));
}

std::unique_ptr<NookwellControls> NookwellControls::FromJson(std::string_view text) {
  return Wrap(engine::InputActionAsset::FromJson(text));
}

std::unique_ptr<NookwellControls> NookwellControls::Wrap(
    engine::InputActionAsset::LoadResult loaded) {
  const std::string what = std::string("The input definition ") + kDefinitionName;
  if (!loaded.asset) {
    engine::Log::Error(what + " cannot be read: " + loaded.error + ".");
    return nullptr;
  }
  auto controls = std::unique_ptr<NookwellControls>(new NookwellControls(std::move(loaded.asset)));
  if (!controls->m_Nookwell_ChromebookTouchPadTap) {
    engine::Log::Error(what + " has no action '" + kMapName + "/" + kTapName + "'.");
    return nullptr;
  }
  return controls;
}

NookwellControls::NookwellControls(std::unique_ptr<engine::InputActionAsset> asset)
    : asset_(std::move(asset)) {
  m_Nookwell = asset_->FindActionMap(kMapName);
  if (m_Nookwell) m_Nookwell_ChromebookTouchPadTap = m_Nookwell->FindAction(kTapName);
}

NookwellControls::~NookwellControls() { Dispose(); }

void NookwellControls::Dispose() {
  m_NookwellActionsCallbackInterfaces.Clear();
  m_Nookwell = nullptr;
  m_Nookwell_ChromebookTouchPadTap = nullptr;
  m_ChromebookSchemeIndex = -1;
  asset_.reset();
}

std::optional<engine::InputBinding> NookwellControls::BindingMask() const {
  return asset_ ? asset_->BindingMask() : std::nullopt;
}

void NookwellControls::SetBindingMask(std::optional<engine::InputBinding> mask) {
  if (asset_) asset_->SetBindingMask(std::move(mask));
}

std::optional<std::vector<engine::InputDeviceKind>> NookwellControls::Devices() const {
  return asset_ ? asset_->Devices() : std::nullopt;
}

void NookwellControls::SetDevices(std::optional<std::vector<engine::InputDeviceKind>> devices) {
  if (asset_) asset_->SetDevices(std::move(devices));
}

std::vector<engine::InputControlScheme> NookwellControls::ControlSchemes() const {
  return asset_ ? asset_->ControlSchemes() : std::vector<engine::InputControlScheme>{};
}

bool NookwellControls::Contains(const engine::InputAction* action) const {
  return asset_ && asset_->Contains(action);
}

std::vector<engine::InputAction*> NookwellControls::Actions() const {
  return asset_ ? asset_->Actions() : std::vector<engine::InputAction*>{};
}

void NookwellControls::Enable() {
  if (asset_) asset_->Enable();
}

void NookwellControls::Disable() {
  if (asset_) asset_->Disable();
}

std::vector<engine::InputBinding> NookwellControls::Bindings() const {
  return asset_ ? asset_->Bindings() : std::vector<engine::InputBinding>{};
}

engine::InputAction* NookwellControls::FindAction(std::string_view actionNameOrId,
                                                  bool errorIfNotFound) const {
  if (!asset_) {
    if (errorIfNotFound)
      engine::Log::Error(std::string("The input definition ") + kDefinitionName + " is disposed.");
    return nullptr;
  }
  return asset_->FindAction(actionNameOrId, errorIfNotFound);
}

int NookwellControls::FindBinding(const engine::InputBinding& bindingMask,
                                  engine::InputAction*& action) const {
  action = nullptr;
  return asset_ ? asset_->FindBinding(bindingMask, action) : -1;
}

const engine::InputControlScheme* NookwellControls::ChromebookScheme() {
  if (!asset_) return nullptr;
  if (m_ChromebookSchemeIndex == -1)
    m_ChromebookSchemeIndex = asset_->FindControlSchemeIndex(kSchemeName);
  if (m_ChromebookSchemeIndex < 0) return nullptr;
  return &asset_->ControlSchemes()[static_cast<std::size_t>(m_ChromebookSchemeIndex)];
}

// The map's view.

engine::InputAction* NookwellActions::ChromebookTouchPadTap() const {
  return wrapper_->m_Nookwell_ChromebookTouchPadTap;
}

engine::InputActionMap* NookwellActions::Get() const { return wrapper_->m_Nookwell; }

void NookwellActions::Enable() const {
  if (Get()) Get()->Enable();
}

void NookwellActions::Disable() const {
  if (Get()) Get()->Disable();
}

bool NookwellActions::Enabled() const { return Get() && Get()->Enabled(); }

void NookwellActions::AddCallbacks(INookwellActions* instance) const {
  if (!ChromebookTouchPadTap()) return;
  wrapper_->m_NookwellActionsCallbackInterfaces.Add(
      instance, {{ChromebookTouchPadTap(), &INookwellActions::OnChromebookTouchPadTap}});
}

void NookwellActions::RemoveCallbacks(INookwellActions* instance) const {
  wrapper_->m_NookwellActionsCallbackInterfaces.Remove(instance);
}

void NookwellActions::SetCallbacks(INookwellActions* instance) const {
  wrapper_->m_NookwellActionsCallbackInterfaces.Clear();
  AddCallbacks(instance);
}

}  // namespace game
