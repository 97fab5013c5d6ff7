#pragma once
// The level creator as the state dump shows it: the panel's fields, the board laid
// out in the scene (read back from the objects, so that a layout that differs from
// the fields shows) and test-play. See docs/automation.md.

#include "engine/assets/json_record.h"

namespace game {

// Null while no level creator is open.
[[nodiscard]] engine::JsonRecord CreatorState();

}  // namespace game
