/*
 * Looks up a difficulty's name by index, testing the bounds first so the array isn't overrun.
 */
#include "game/state/difficulty_names.h"

#include <cstddef>

namespace game {

const char* DifficultyName(int difficulty) {
  return difficulty >= 0 && difficulty < static_cast<int>(kDifficultyNames.size())
             ? kDifficultyNames[static_cast<std::size_t>(difficulty)]
             : "Unknown";
}

}  // namespace game
