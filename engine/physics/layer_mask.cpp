/*
 * Maps layer names to bit positions through one name table shared by the whole process. AddLayer
 * fills empty slots and nothing here renames or frees one, so a number stays valid for the run.
 * Register a layer before passing its name to GetMask.
 */
#include "engine/physics/layer_mask.h"

#include <array>

#include "engine/core/log.h"

namespace engine {
namespace {

// Layer names are a project setting like tags: one table for the whole run.
std::array<std::string, LayerMask::kLayerCount>& Names() {
  // Filled on the first call. Slots not set here, layer 3 among them, stay empty strings, which
  // mark a layer as unnamed.
  static std::array<std::string, LayerMask::kLayerCount> names = [] {
    std::array<std::string, LayerMask::kLayerCount> n;
    n[LayerMask::kDefault] = "Default";
    n[LayerMask::kTransparentFX] = "TransparentFX";
    n[LayerMask::kIgnoreRaycast] = "Ignore Raycast";
    n[LayerMask::kWater] = "Water";
    n[LayerMask::kUI] = "UI";
    return n;
  }();
  return names;
}

}  // namespace

LayerMask LayerMask::Of(int layer) {
  // Checked before the shift, which is undefined for a negative count or for 32 and above.
  if (layer < 0 || layer >= kLayerCount) {
    Log::Warning("Layer " + std::to_string(layer) + " is out of range 0 to 31; its mask is empty.");
    return {};
  }
  return {1u << layer};
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer < 0) {
      Log::Warning("There is no layer named '" + std::string(name) +
                   "'; it is left out of the mask.");
      continue;
    }
    // Water and UI together give 16 | 32 = 48.
    mask.value |= 1u << layer;
  }
  return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so an empty name would otherwise match one of them.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int layer = 0; layer < kLayerCount; ++layer) {
    if (names[layer] == name) return layer;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[layer];
}

int LayerMask::AddLayer(std::string_view name) {
  if (name.empty()) {
    Log::Error("A layer needs a name; none was added.");
    return -1;
  }
  if (const int known = NameToLayer(name); known >= 0) return known;
  auto& names = Names();
  // Starts past the built-in layers, so the unnamed layer 3 is not handed out.
  for (int layer = kFirstGameLayer; layer < kLayerCount; ++layer) {
    if (names[layer].empty()) {
      names[layer] = std::string(name);
      return layer;
    }
  }
  Log::Error("All layers are taken; layer '" + std::string(name) + "' was not added.");
  return -1;
}

}  // namespace engine
