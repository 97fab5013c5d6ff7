#pragma once
// How many start slots the puzzle scene has beside the board. A level may list
// no more pieces than this: the scene, the solver and the level tool share it.

namespace game {

inline constexpr int kStartSlotCount = 8;

}  // namespace game
