/*
 * Steps the frame loop until the start-up scene has been left and no loading screen is showing or
 * fading.
 */
#include "app/boot_settled.h"

#include "engine/backend/frame_loop.h"
#include "engine/scene/world.h"

#include "game/flow/loading_screen.h"
#include "game/state/scene_names.h"

namespace app {

bool BootHasSettled(const engine::World& world) {
  if (world.ActiveSceneName() == game::kFirstScene) return false;
  const game::LoadingScreen* loading = game::LoadingScreen::current.Get();
  return !loading || (!loading->isShowing && !loading->IsFading());
}

bool RunUntilBootSettled(engine::FrameLoop& loop, const engine::World& world,
                         std::int64_t maxFrames) {
  for (std::int64_t frame = 0; frame < maxFrames; ++frame) {
    if (BootHasSettled(world)) return true;
    if (!loop.RunFrame()) return false;
  }
  // The last frame allowed may be the one that settled the boot, so look once more after it.
  return BootHasSettled(world);
}

}  // namespace app
