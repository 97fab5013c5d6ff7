#pragma once
// The level creator's templates, built in code with the puzzle's model kit: the
// board tile, the fence, five kittens and eleven animals (sheep and friends).

#include <memory>
#include <vector>

#include "engine/assets/object_template.h"

namespace game {

// The tile's children, in order: "Grass" (hidden on a blocked tile, showing the
// stony pit below), "Soil" (the pit, always there: board input takes a tile whose
// second child is on as pickable), "WinMarker" (a flag, shown on a win tile).
[[nodiscard]] std::shared_ptr<const engine::ObjectTemplate> CreatorTileTemplate();
// A wooden fence on the tile's edge towards +z before it is turned.
[[nodiscard]] std::shared_ptr<const engine::ObjectTemplate> CreatorFenceTemplate();
// Ginger, grey tabby, black with white socks, cream, calico; facing +z.
[[nodiscard]] std::vector<std::shared_ptr<const engine::ObjectTemplate>> CreatorKittenTemplates();
// Sheep, black sheep, lamb, ram, goat, pig, then the puzzle's bunny, hedgehog,
// owl, duck and frog; facing +z.
[[nodiscard]] std::vector<std::shared_ptr<const engine::ObjectTemplate>> CreatorAnimalTemplates();

}  // namespace game
