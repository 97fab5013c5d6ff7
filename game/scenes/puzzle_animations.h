#pragma once
// The state machines of the puzzle's objects, built once and shared by every
// instance: pieces and the board fade out on a win, stink clouds puff while they
// block a skunk, and animals idle, and react when a cloud comes or goes.

#include <memory>

#include "engine/anim/animator_controller.h"

namespace game {

// States "Shown" and "Hidden"; triggers "FadeOut" and "FadeIn" drive the root's "opacity".
[[nodiscard]] std::shared_ptr<const engine::AnimatorController> FadeController();
// States "Idle" and "Blocking"; triggers "Block" and "Unblock". Animates the child "Cloud".
[[nodiscard]] std::shared_ptr<const engine::AnimatorController> BlockerController();
// The free animal's idle variants "FreeLookAround", "FreeHop", "FreeWag" and
// "FreeSniff" (IdleState 0 to 3, the nearest one plays), and "Covered"; trigger
// "ChangeState" between free and covered. Animates the child "Model" and its
// "Head" and "Tail". Covered plays the animal's particles.
[[nodiscard]] std::shared_ptr<const engine::AnimatorController> AnimalController();

}  // namespace game
