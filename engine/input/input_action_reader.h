#pragma once
// Reads an input-action definition from its JSON text:
//   { "name": ..., "maps": [ { "name", "id", "actions": [...], "bindings": [...] } ],
//     "controlSchemes": [ { "name", "bindingGroup", "devices": [...] } ] }
// Actions carry name, type ("Button", "Value", "PassThrough"), id,
// expectedControlType, processors, interactions and initialStateCheck; bindings
// carry name, id, path, interactions, processors, groups, action, isComposite and
// isPartOfComposite. The read is bounded in size, depth and list lengths. A text
// of the wrong shape is an error; a binding that cannot work (an unknown path or
// action, a composite, processors or interactions, which this engine does not
// run) is kept, logged as a warning and has no effect.

#include <cstddef>
#include <string_view>

#include "engine/input/input_action_asset.h"

namespace engine {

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
