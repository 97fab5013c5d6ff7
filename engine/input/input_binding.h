#pragma once
// The plain records of an input-action definition besides maps and actions: a
// binding from a control path to an action, and a control scheme that names a
// binding group and the devices it wants.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct InputBinding {
  std::string name;
  std::string id;
  std::string path;
  std::string interactions;
  std::string processors;
  std::string groups;  // binding groups, separated by ';'
  std::string action;  // name or id of the action in the same map
  bool isComposite = false;
  bool isPartOfComposite = false;

  [[nodiscard]] bool InGroup(std::string_view group) const;
  // True if every field the mask sets matches: names, ids and paths without
  // regard to case, groups when the two share one.
  [[nodiscard]] bool Matches(const InputBinding& mask) const;
};

struct InputControlScheme {
  struct DeviceRequirement {
    std::string controlPath;  // "<Touchscreen>"
    bool isOptional = false;
    bool isOR = false;
  };

  std::string name;
  std::string bindingGroup;
  std::vector<DeviceRequirement> deviceRequirements;
};

}  // namespace engine
