/*
 * Loads an input definition and answers questions about it by walking its maps in order. Parsing
 * is left to InputActionReader, while lookups of maps and actions, enabling and disabling are
 * passed on to the maps. The binding mask and device list are kept here, and changing either one
 * refreshes the controls of every map.
 */
#include "engine/input/input_action_asset.h"

#include <algorithm>

#include "engine/assets/file_read.h"
#include "engine/core/log.h"
#include "engine/input/input_action_reader.h"
#include "engine/input/name_match.h"

namespace engine {

InputActionAsset::InputActionAsset(std::string name) : name_(std::move(name)) {}

InputActionAsset::LoadResult InputActionAsset::FromJson(std::string_view text) {
  return InputActionReader::Read(text);
}

InputActionAsset::LoadResult InputActionAsset::Load(const std::filesystem::path& file) {
  const FileReadResult read = ReadWholeFile(file, InputActionReader::kMaxBytes);
  if (!read.ok) return {nullptr, read.error};
  const std::string& text = read.bytes;
  LoadResult result = InputActionReader::Read(text);
  // Only reader errors get the file path put in front; a failed read returns its own error
  // unchanged above.
  if (!result.asset) result.error = file.string() + ": " + result.error;
  return result;
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId) const {
  // Names are tried on all maps before any id, so a map whose name equals another map's id wins.
  for (const auto& map : maps_) {
    if (SameNameIgnoringCase(map->Name(), nameOrId)) return map.get();
  }
  std::string_view id = nameOrId;
  if (id.size() >= 2 && id.front() == '{' && id.back() == '}') id = id.substr(1, id.size() - 2);
  for (const auto& map : maps_) {
    // Maps without an id are skipped, so that "{}", which strips to an empty id, cannot pick one.
    if (!map->Id().empty() && SameNameIgnoringCase(map->Id(), id)) return map.get();
  }
  return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view nameOrId, bool errorIfNotFound) const {
  InputAction* found = nullptr;
  // "BrackenfoldTouch/Tap" splits at the first slash and searches that map alone, with no fallback
  // to the others. A plain "Tap" takes the first map that has it, so a name used in several maps
  // needs the prefix.
  if (const std::size_t slash = nameOrId.find('/'); slash != std::string_view::npos) {
    if (InputActionMap* map = FindActionMap(nameOrId.substr(0, slash)))
      found = map->FindAction(nameOrId.substr(slash + 1));
  } else {
    for (const auto& map : maps_) {
      if ((found = map->FindAction(nameOrId))) break;
    }
  }
  if (!found && errorIfNotFound)
    Log::Error("Input definition '" + name_ + "' has no action '" + std::string(nameOrId) + "'.");
  return found;
}

std::vector<InputAction*> InputActionAsset::Actions() const {
  std::vector<InputAction*> actions;
  for (const auto& map : maps_) {
    for (std::size_t i = 0; i < map->ActionCount(); ++i) actions.push_back(&map->ActionAt(i));
  }
  return actions;
}

bool InputActionAsset::Contains(const InputAction* action) const {
  // An action belongs to the asset if its map does, so comparing map addresses is enough. The
  // action is dereferenced and must still exist.
  return action && std::any_of(maps_.begin(), maps_.end(),
                               [action](const auto& m) { return &action->ActionMap() == m.get(); });
}

std::vector<InputBinding> InputActionAsset::Bindings() const {
  std::vector<InputBinding> bindings;
  for (const auto& map : maps_)
    bindings.insert(bindings.end(), map->Bindings().begin(), map->Bindings().end());
  return bindings;
}

int InputActionAsset::FindBinding(const InputBinding& mask, InputAction*& action) const {
  int index = 0;
  for (const auto& map : maps_) {
    // The index runs on across maps while b restarts, in the order Bindings() uses: after a map
    // with 3 bindings, the next map's first one is index 3. bindingTargets_ is read in parallel
    // with bindings_.
    for (std::size_t b = 0; b < map->bindings_.size(); ++b, ++index) {
      if (!map->bindings_[b].Matches(mask)) continue;
      action = map->bindingTargets_[b];
      return index;
    }
  }
  action = nullptr;
  return -1;
}

int InputActionAsset::FindControlSchemeIndex(std::string_view name) const {
  for (std::size_t i = 0; i < controlSchemes_.size(); ++i) {
    if (SameNameIgnoringCase(controlSchemes_[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

void InputActionAsset::SetBindingMask(std::optional<InputBinding> mask) {
  bindingMask_ = std::move(mask);
  RefreshControls();
}

void InputActionAsset::SetDevices(std::optional<std::vector<InputDeviceKind>> devices) {
  devices_ = std::move(devices);
  RefreshControls();
}

void InputActionAsset::RefreshControls() {
  for (const auto& map : maps_) map->RefreshControls();
}

void InputActionAsset::Enable() {
  for (const auto& map : maps_) map->Enable();
}

void InputActionAsset::Disable() {
  for (const auto& map : maps_) map->Disable();
}

bool InputActionAsset::Enabled() const {
  // One enabled map is enough, and an asset without maps reads as disabled.
  return std::any_of(maps_.begin(), maps_.end(), [](const auto& m) { return m->Enabled(); });
}

}  // namespace engine
