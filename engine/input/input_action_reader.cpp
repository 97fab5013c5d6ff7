/*
 * Turns JSON text into an action asset in one pass, from the root through its maps, their actions
 * and bindings, to the control schemes. Reading's helpers check each field and throw ShapeError
 * when the shape is wrong; Impl::Read catches it and returns its text with a null asset, so no
 * half-read asset gets out. Lesser trouble becomes a warning, gathered in the one Reading that is
 * passed down. Within a map the actions are read before the bindings, because each binding looks
 * up its target among them.
 */
#include "engine/input/input_action_reader.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/json_record.h"
#include "engine/core/log.h"
#include "engine/input/name_match.h"

namespace engine {
namespace {

// Thrown inside the reader only; Read() turns it into the error text.
struct ShapeError {
  std::string message;
};

// Typed access to JSON fields, plus the warnings gathered on the way. The helpers take a `where`
// text that says which element is being read and starts every error.
class Reading {
 public:
  static const JsonRecord& Array(const JsonRecord& object, const char* key,
                                 const std::string& where, std::size_t maxCount, bool required) {
    // The return value is a reference, so the empty list handed out for an absent optional key has
    // to outlive the call.
    static const JsonRecord kEmpty = JsonRecord::array();
    const auto it = object.find(key);
    if (it == object.end()) {
      if (required) throw ShapeError{where + " has no \"" + key + "\" list"};
      return kEmpty;
    }
    if (!it->is_array()) throw ShapeError{where + "." + key + " must be a list"};
    // The limit itself is allowed: with a maxCount of 64, 64 entries pass and 65 throw.
    if (it->size() > maxCount)
      throw ShapeError{where + "." + key + " has " + std::to_string(it->size()) +
                       " entries, over the limit of " + std::to_string(maxCount)};
    return *it;
  }

  static void RequireObject(const JsonRecord& value, const std::string& where) {
    if (!value.is_object()) throw ShapeError{where + " must be an object"};
  }

  // An absent key and an explicit null both read as empty text, so callers cannot tell them apart;
  // any other type, such as a number, throws.
  static std::string String(const JsonRecord& object, const char* key, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return {};
    if (!it->is_string()) throw ShapeError{where + "." + key + " must be a text"};
    return it->get<std::string>();
  }

  static std::string Name(const JsonRecord& object, const std::string& where) {
    std::string name = String(object, "name", where);
    if (name.empty()) throw ShapeError{where + " has no name"};
    return name;
  }

  // Absent and null read as false. The number 1 or the text "true" throws rather than being
  // converted.
  static bool Bool(const JsonRecord& object, const char* key, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return false;
    if (!it->is_boolean()) throw ShapeError{where + "." + key + " must be true or false"};
    return it->get<bool>();
  }

  void Warn(std::string message) { warnings_.push_back(std::move(message)); }
  void LogWarnings() const {
    for (const std::string& w : warnings_) Log::Warning(w);
  }

 private:
  std::vector<std::string> warnings_;
};

InputActionType ActionType(const JsonRecord& action, const std::string& where) {
  const std::string type = Reading::String(action, "type", where);
  // No type means Value, the same as spelling it out in any letter case.
  if (type.empty() || SameNameIgnoringCase(type, "Value")) return InputActionType::Value;
  if (SameNameIgnoringCase(type, "Button")) return InputActionType::Button;
  if (SameNameIgnoringCase(type, "PassThrough")) return InputActionType::PassThrough;
  throw ShapeError{where + ".type \"" + type + "\" is not Button, Value or PassThrough"};
}

// Builds the path that error texts start with. From the parent 'Game', list maps, index 0 and name
// Play it makes 'Game'.maps[0] ('Play'); passed on as the parent for actions, index 2, that grows
// to 'Game'.maps[0] ('Play').actions[2].
std::string Where(const std::string& parent, const char* list, std::size_t index,
                  const std::string& name = {}) {
  std::string where = parent + "." + list + "[" + std::to_string(index) + "]";
  if (!name.empty()) where += " ('" + name + "')";
  return where;
}

}  // namespace

// Nested in InputActionReader, so the friendship that InputActionMap grants the reader also covers
// the private AddAction and AddBinding calls made here.
class InputActionReader::Impl {
 public:
  static InputActionAsset::LoadResult Read(std::string_view text) {
    const JsonParseResult parsed = ParseJson(text, {kMaxBytes, kMaxDepth});
    if (!parsed.value) return {nullptr, "the input definition is not valid JSON: " + parsed.error};
    Reading reading;
    try {
      auto asset = ReadAsset(*parsed.value, reading);
      // Reached only when the whole asset was read; a text that fails reports its error alone and
      // its gathered warnings are dropped.
      reading.LogWarnings();
      return {std::move(asset), {}};
    } catch (const ShapeError& e) {
      return {nullptr, e.message};
    } catch (const nlohmann::json::exception& e) {
      // The JSON library's own exceptions become an error text as well; anything else, such as a
      // failed allocation, leaves Read as an exception.
      return {nullptr, e.what()};
    }
  }

 private:
  static std::unique_ptr<InputActionAsset> ReadAsset(const JsonRecord& root, Reading& reading) {
    Reading::RequireObject(root, "the input definition");
    auto asset = std::make_unique<InputActionAsset>(Reading::String(root, "name", "definition"));
    const std::string where =
        asset->Name().empty() ? std::string("definition") : "'" + asset->Name() + "'";

    const JsonRecord& maps = Reading::Array(root, "maps", where, kMaxMaps, true);
    for (std::size_t m = 0; m < maps.size(); ++m) {
      const std::string mapWhere = Where(where, "maps", m);
      Reading::RequireObject(maps[m], mapWhere);
      std::string name = Reading::Name(maps[m], mapWhere);
      if (asset->FindActionMap(name))
        throw ShapeError{mapWhere + " repeats the map name '" + name + "'"};
      auto map = std::make_unique<InputActionMap>(*asset, std::move(name),
                                                  Reading::String(maps[m], "id", mapWhere));
      ReadMap(maps[m], *map, Where(where, "maps", m, map->Name()), reading);
      asset->maps_.push_back(std::move(map));
    }

    const JsonRecord& schemes =
        Reading::Array(root, "controlSchemes", where, kMaxControlSchemes, false);
    for (std::size_t s = 0; s < schemes.size(); ++s) {
      const std::string schemeWhere = Where(where, "controlSchemes", s);
      Reading::RequireObject(schemes[s], schemeWhere);
      InputControlScheme scheme;
      scheme.name = Reading::Name(schemes[s], schemeWhere);
      // Schemes stand by themselves here: bindingGroup is not checked against the groups the
      // bindings name.
      scheme.bindingGroup = Reading::String(schemes[s], "bindingGroup", schemeWhere);
      const JsonRecord& devices =
          Reading::Array(schemes[s], "devices", schemeWhere, kMaxDevicesPerScheme, false);
      for (std::size_t d = 0; d < devices.size(); ++d) {
        const std::string deviceWhere = Where(schemeWhere, "devices", d);
        Reading::RequireObject(devices[d], deviceWhere);
        InputControlScheme::DeviceRequirement requirement;
        requirement.controlPath = Reading::String(devices[d], "devicePath", deviceWhere);
        requirement.isOptional = Reading::Bool(devices[d], "isOptional", deviceWhere);
        requirement.isOR = Reading::Bool(devices[d], "isOR", deviceWhere);
        scheme.deviceRequirements.push_back(std::move(requirement));
      }
      asset->controlSchemes_.push_back(std::move(scheme));
    }

    // AddBinding only stored the controls beside their bindings, so actions get theirs in this
    // step, once every map is in maps_.
    asset->RefreshControls();
    return asset;
  }

  static void ReadMap(const JsonRecord& json, InputActionMap& map, const std::string& where,
                      Reading& reading) {
    const JsonRecord& actions = Reading::Array(json, "actions", where, kMaxActionsPerMap, false);
    for (std::size_t a = 0; a < actions.size(); ++a) {
      const std::string actionWhere = Where(where, "actions", a);
      Reading::RequireObject(actions[a], actionWhere);
      InputActionDefinition definition;
      definition.name = Reading::Name(actions[a], actionWhere);
      // FindAction compares ids too, so a name equal to an earlier action's id is refused like a
      // repeated name.
      if (map.FindAction(definition.name))
        throw ShapeError{actionWhere + " repeats the action name '" + definition.name + "'"};
      definition.type = ActionType(actions[a], actionWhere);
      definition.id = Reading::String(actions[a], "id", actionWhere);
      definition.expectedControlType =
          Reading::String(actions[a], "expectedControlType", actionWhere);
      definition.processors = Reading::String(actions[a], "processors", actionWhere);
      definition.interactions = Reading::String(actions[a], "interactions", actionWhere);
      definition.initialStateCheck = Reading::Bool(actions[a], "initialStateCheck", actionWhere);
      const std::string named = Where(where, "actions", a, definition.name);
      if (!definition.processors.empty() || !definition.interactions.empty())
        reading.Warn("Input action " + named +
                     " has processors or interactions, which are not supported; they are ignored.");
      map.AddAction(std::move(definition));
    }

    const JsonRecord& bindings = Reading::Array(json, "bindings", where, kMaxBindingsPerMap, false);
    for (std::size_t b = 0; b < bindings.size(); ++b) {
      const std::string bindingWhere = Where(where, "bindings", b);
      Reading::RequireObject(bindings[b], bindingWhere);
      InputBinding binding;
      const auto path = bindings[b].find("path");
      // The path must be present as a text but may be empty: for a plain binding "" passes here,
      // resolves to nothing below and ends in a warning.
      if (path == bindings[b].end() || !path->is_string())
        throw ShapeError{bindingWhere + " has no path text"};
      binding.path = path->get<std::string>();
      binding.name = Reading::String(bindings[b], "name", bindingWhere);
      binding.id = Reading::String(bindings[b], "id", bindingWhere);
      binding.interactions = Reading::String(bindings[b], "interactions", bindingWhere);
      binding.processors = Reading::String(bindings[b], "processors", bindingWhere);
      binding.groups = Reading::String(bindings[b], "groups", bindingWhere);
      binding.action = Reading::String(bindings[b], "action", bindingWhere);
      binding.isComposite = Reading::Bool(bindings[b], "isComposite", bindingWhere);
      binding.isPartOfComposite = Reading::Bool(bindings[b], "isPartOfComposite", bindingWhere);

      const std::string named = bindingWhere + " ('" + binding.path + "')";
      // A binding without an action is no error: its target stays null and its controls are still
      // resolved, yet RefreshControls hands them to no action.
      InputAction* target = binding.action.empty() ? nullptr : map.FindAction(binding.action);
      std::vector<InputControl> controls;
      // Just one branch runs, and only the one that resolves the path fills controls. The others
      // leave the list empty, which is what robs the binding of its effect, even where it has a
      // valid target.
      if (binding.isComposite || binding.isPartOfComposite) {
        reading.Warn("Input binding " + named +
                     " is part of a composite, which is not supported; it has no effect.");
      } else if (!binding.action.empty() && !target) {
        reading.Warn("Input binding " + named + " names the action '" + binding.action +
                     "', which its map does not have; it has no effect.");
      } else if (auto resolved = ResolveControlPath(binding.path)) {
        controls = std::move(*resolved);
      } else {
        reading.Warn("Input binding " + named + " names no known control; it has no effect.");
      }
      if (!binding.processors.empty() || !binding.interactions.empty())
        reading.Warn("Input binding " + named +
                     " has processors or interactions, which are not supported; they are ignored.");
      // Bindings without effect are added too, so Bindings() lists all of the map's entries in
      // order. The move comes last because the tests above still read the record.
      map.AddBinding(std::move(binding), std::move(controls), target);
    }
  }
};

InputActionAsset::LoadResult InputActionReader::Read(std::string_view text) {
  return Impl::Read(text);
}

}  // namespace engine
