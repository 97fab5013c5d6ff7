/*
 * Keeps the time of the next due step and moves it on with each step taken.
 */
#include "engine/backend/step_gate.h"

namespace engine {

bool StepGate::Due(double now, int targetFrameRate) {
  if (targetFrameRate <= 0) {
    scheduled_ = false;
    return true;
  }
  const double period = 1.0 / targetFrameRate;
  if (scheduled_ && now < next_ - period * kEarlyShare) return false;
  // Counting from next_ rather than now keeps a slightly early or late call from shifting later
  // steps.
  next_ = scheduled_ && now - next_ < period ? next_ + period : now + period;
  scheduled_ = true;
  return true;
}

}  // namespace engine
