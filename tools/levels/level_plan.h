#pragma once
// The difficulty curve of the sixty shipped levels: for each level the board, the
// number of pieces and animals, the most solutions it may have, the piece types
// it may draw on and the search effort it aims at, with the seed its generation
// starts from. The shipped levels are what `brackenfold-levels generate --all`
// makes of this plan.

#include <array>
#include <cstdint>
#include <optional>

#include "tools/levels/level_generator.h"

namespace levels {

inline constexpr int kPlannedLevels = 60;

struct PlannedLevel {
  LevelTarget target;
  std::uint64_t seed = 0;
};

// The plan of one level, 0 to 59; none for any other number.
[[nodiscard]] std::optional<PlannedLevel> PlanOf(int level);

}  // namespace levels
