/*
 * Holds or releases the clock and the mixer together; release sets the time scale to 1, whatever
 * it was before.
 */
#include "app/page_hold.h"

#include "engine/audio/audio_system.h"
#include "engine/scene/world.h"

namespace app {

void HoldGameWhilePageOpen(engine::World& world, bool pageOpen) {
  world.Clock().SetTimeScale(pageOpen ? 0.0f : 1.0f);
  engine::AudioSystem::Of(world).Mixer().SetPaused(pageOpen);
}

}  // namespace app
