#pragma once
// Reads an input-action definition from its JSON text, bounded in size, depth and
// list lengths. A text of the wrong shape is an error; a binding that cannot work
// is kept, logged as a warning and has no effect.

#include <cstddef>
#include <string_view>

#include "engine/input/input_action_asset.h"

namespace engine {

// The shape:
//   { "name", "maps": [ { "name", "id", "actions": [...], "bindings": [...] } ],
//     "controlSchemes": [ { "name", "bindingGroup", "devices": [...] } ] }
// A scheme's device: devicePath, isOptional, isOR.
// An action: name, type ("Button", "Value", "PassThrough"), id, expectedControlType,
// processors, interactions, initialStateCheck. A binding: name, id, path,
// interactions, processors, groups, action, isComposite, isPartOfComposite.
// Composites, processors and interactions are not run by this engine: a composite
// binding has no effect, processors and interactions are ignored, with a warning.
class InputActionReader {
 public:
  static constexpr std::size_t kMaxBytes = 256 * 1024;
  static constexpr int kMaxDepth = 16;
  static constexpr std::size_t kMaxMaps = 64;
  static constexpr std::size_t kMaxActionsPerMap = 256;
  static constexpr std::size_t kMaxBindingsPerMap = 1024;
  static constexpr std::size_t kMaxControlSchemes = 64;
  static constexpr std::size_t kMaxDevicesPerScheme = 16;

  [[nodiscard]] static InputActionAsset::LoadResult Read(std::string_view text);

 private:
  class Impl;
};

}  // namespace engine
