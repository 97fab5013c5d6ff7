/*
 * Finds, switches and feeds the actions of one map, and keeps the map registered with an input
 * system. Bindings lie in three vectors that share an index: the record, its controls and its
 * target action. RefreshControls filters them into each action; Enable joins the current system
 * through Listen and then activates the actions. The map holds its system's registry only weakly
 * and finds itself there by serial, so either may be destroyed first.
 */
#include "engine/input/input_action_map.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/input_action_asset.h"
#include "engine/input/input_system.h"
#include "engine/input/name_match.h"

namespace engine {
namespace {

// Takes off one outer pair only: "{ab}" gives "ab", while "{ab" comes back whole.
std::string_view WithoutBraces(std::string_view id) {
  if (id.size() >= 2 && id.front() == '{' && id.back() == '}') return id.substr(1, id.size() - 2);
  return id;
}

}  // namespace

InputActionMap::InputActionMap(InputActionAsset& asset, std::string name, std::string id)
    : asset_(asset), name_(std::move(name)), id_(std::move(id)) {}

InputActionMap::~InputActionMap() {
  if (auto registry = registry_.lock()) registry->Remove(serial_);
}

// Tries every name before any id, so a name beats another action's equal id. Actions without an id
// are passed over, or an empty query would find them.
InputAction* InputActionMap::FindAction(std::string_view nameOrId) const {
  for (const auto& action : actions_) {
    if (SameNameIgnoringCase(action->Name(), nameOrId)) return action.get();
  }
  const std::string_view id = WithoutBraces(nameOrId);
  for (const auto& action : actions_) {
    if (!action->Id().empty() && SameNameIgnoringCase(action->Id(), id)) return action.get();
  }
  return nullptr;
}

void InputActionMap::Enable() {
  // Listening comes first: Listen resets actions that are already enabled, and those activated
  // below are not yet among them. With no system the actions are still activated.
  if (!Listen()) WarnNotListening();
  for (const auto& action : actions_) action->Activate();
}

void InputActionMap::Disable() {
  for (const auto& action : actions_) action->Disable();
}

bool InputActionMap::Enabled() const {
  return std::any_of(actions_.begin(), actions_.end(), [](const auto& a) { return a->Enabled(); });
}

InputAction& InputActionMap::AddAction(InputActionDefinition definition) {
  actions_.push_back(std::make_unique<InputAction>(*this, std::move(definition)));
  return *actions_.back();
}

void InputActionMap::AddBinding(InputBinding binding, std::vector<InputControl> controls,
                                InputAction* target) {
  bindings_.push_back(std::move(binding));
  bindingControls_.push_back(std::move(controls));
  bindingTargets_.push_back(target);
}

void InputActionMap::RefreshControls() {
  const std::optional<InputBinding>& mask = asset_.BindingMask();
  const std::optional<std::vector<InputDeviceKind>>& devices = asset_.Devices();
  for (const auto& action : actions_) {
    std::vector<InputControl> controls;
    for (std::size_t b = 0; b < bindings_.size(); ++b) {
      // Targets are compared by address, so a binding whose target is null reaches no action.
      if (bindingTargets_[b] != action.get()) continue;
      if (mask && !bindings_[b].Matches(*mask)) continue;
      for (const InputControl& control : bindingControls_[b]) {
        // No list admits every device; a list that is empty admits none.
        if (devices &&
            std::find(devices->begin(), devices->end(), control.Device()) == devices->end())
          continue;
        controls.push_back(control);
      }
    }
    action->SetControls(std::move(controls));
  }
}

bool InputActionMap::IsListening() const {
  const auto registry = registry_.lock();
  return registry && registry->Find(serial_) == this;
}

bool InputActionMap::Listen() {
  if (IsListening()) return true;
  InputSystem* system = InputSystem::Current();
  if (!system) return false;
  registry_ = system->registry_;
  serial_ = system->registry_->Add(this);
  for (const auto& action : actions_) {
    if (action->Enabled()) action->ResetState();
  }
  return true;
}

void InputActionMap::WarnNotListening() const {
  Log::Warning("Action map '" + name_ + "' is enabled but there is no input system to listen to.");
}

// One enabled action keeps the map registered. Dropping the registry lets the next Listen join
// whichever system is current then.
void InputActionMap::StopListeningIfIdle() {
  if (Enabled()) return;
  if (auto registry = registry_.lock()) registry->Remove(serial_);
  registry_.reset();
}

InputSystem* InputActionMap::System() const {
  const auto registry = registry_.lock();
  return registry && registry->Find(serial_) == this ? registry->system : nullptr;
}

}  // namespace engine
