#pragma once
// The difficulties' names as the game's keys spell them ("Puzzle/Junior/Scenery",
// "Story Junior 2"), by difficulty index 0 to 4.

#include <array>

namespace game {

inline constexpr std::array<const char*, 5> kDifficultyNames = {"Starter", "Junior", "Expert",
                                                                "Master", "Wizard"};

// The name of `difficulty`, or "Unknown" outside 0 to 4.
[[nodiscard]] const char* DifficultyName(int difficulty);

}  // namespace game
