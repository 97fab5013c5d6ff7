#include "engine/backend/sdl/frame_pacer.h"

namespace engine {

double FramePacer::WaitAfterFrame(double now, int targetFrameRate, bool presented) {
  if (!shownOnce_ && !presented) return 0.0;
  shownOnce_ = true;
  if (targetFrameRate <= 0) {
    hasDeadline_ = false;
    return 0.0;
  }
  if (presented && vsync_ && refreshRate_ > 0.0 && targetFrameRate >= refreshRate_ - 0.5) {
    // The swap has just waited for the display, which is no faster than the target.
    deadline_ = now;
    hasDeadline_ = true;
    return 0.0;
  }
  const double period = 1.0 / targetFrameRate;
  deadline_ = hasDeadline_ ? deadline_ + period : now + period;
  hasDeadline_ = true;
  if (deadline_ <= now) {
    deadline_ = now;
    return 0.0;
  }
  return deadline_ - now;
}

}  // namespace engine
