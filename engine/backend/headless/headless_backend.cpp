/*
 * Steps time by one fixed frame length and mixes that much sound, through the mixer that the last
 * event poll fetched.
 */
#include "engine/backend/headless/headless_backend.h"

#include "engine/audio/audio_system.h"

namespace engine {

bool HeadlessBackend::PollEvents(World& world) {
  mixer_ = AudioSystem::Of(world).SharedMixer();
  return true;
}

double HeadlessBackend::FrameDelta(const World& world) {
  const int target = world.Clock().TargetFrameRate();
  const double delta = target > 0 ? 1.0 / target : kFixedStep;
  if (mixer_) mix_.Advance(*mixer_, delta);
  return delta;
}

}  // namespace engine
