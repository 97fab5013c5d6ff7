/*
 * Counts the frame and adds its length to real time unscaled and to game time scaled; a negative
 * delta counts as zero.
 */
#include "engine/core/frame_clock.h"

namespace engine {

void FrameClock::Advance(double realDelta) {
  if (realDelta < 0.0) realDelta = 0.0;
  ++frameCount_;
  realtime_ += realDelta;
  unscaledDeltaTime_ = static_cast<float>(realDelta);
  const double scaled = realDelta * timeScale_;
  deltaTime_ = static_cast<float>(scaled);
  time_ += scaled;
}

}  // namespace engine
