/*
 * Keeps its owner alive from creation on, and hands the two pacing constants to the world's frame
 * clock at start.
 */
#include "game/flow/dynamic_optimisation.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace game {

void DynamicOptimisation::OnCreate() { GetWorld().KeepAcrossScenes(Owner()); }

void DynamicOptimisation::OnStart() {
  engine::FrameClock& clock = GetWorld().Clock();
  clock.SetTargetFrameRate(kTargetFrameRate);
  clock.SetRenderFrameInterval(kRenderFrameInterval);
}

}  // namespace game
