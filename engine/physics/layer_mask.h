#pragma once
// Layers sort objects for raycasts: every object sits on one layer, 0 to 31, and a
// ray tests only the layers its mask holds. A few layers are built in; the game
// names its own from layer 6 up.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  static constexpr int kLayerCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kTransparentFX = 1;
  static constexpr int kIgnoreRaycast = 2;
  static constexpr int kWater = 4;
  static constexpr int kUI = 5;
  static constexpr int kFirstGameLayer = 6;

  std::uint32_t value = 0;

  [[nodiscard]] static constexpr LayerMask Nothing() { return {}; }
  [[nodiscard]] static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
  // What a ray hits when no mask is given: every layer but "Ignore Raycast".
  [[nodiscard]] static constexpr LayerMask DefaultRaycastLayers() {
    return {~(1u << kIgnoreRaycast)};
  }
  // The mask of one layer; a layer outside 0 to 31 is logged and gives an empty mask.
  [[nodiscard]] static LayerMask Of(int layer);
  // The mask of several named layers; unknown names are logged and left out.
  [[nodiscard]] static LayerMask GetMask(std::initializer_list<std::string_view> names);

  // The layer with this name, or -1 when there is none.
  [[nodiscard]] static int NameToLayer(std::string_view name);
  // The name of a layer, or "" when it has none.
  [[nodiscard]] static std::string LayerToName(int layer);
  // Gives a name to the next free game layer and returns its number. A name that is
  // already known keeps its layer, so scenes may register their layers every time
  // they are built. Returns -1, with an error line, for an empty name or when all
  // layers are taken.
  static int AddLayer(std::string_view name);

  [[nodiscard]] constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < kLayerCount && (value & (1u << layer)) != 0;
  }
  constexpr LayerMask operator|(LayerMask o) const { return {value | o.value}; }
  constexpr LayerMask operator&(LayerMask o) const { return {value & o.value}; }
  constexpr LayerMask operator~() const { return {~value}; }
  constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
