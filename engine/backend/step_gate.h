#pragma once
// Holds a loop that the display calls, once per display frame (the browser's frame
// callback), to the frame clock's target rate: each call says whether the game
// steps on it. Steps are due one period apart in absolute time, so a 120 Hz or
// 144 Hz display steps the game as often as a 60 Hz one, and a display whose rate
// is no multiple of the target still averages it. A call a little before its step
// is due takes it, since display frames are spaced unevenly by a fraction of a
// millisecond. A display slower than the target steps on every call, and a call
// more than a period late (a slow device, a hidden tab come back) starts the count
// afresh: one step, never a burst of steps to catch up.

namespace engine {

class StepGate {
 public:
  // How far before its time, as a share of the period, a step may be taken.
  static constexpr double kEarlyShare = 0.125;

  // Whether the game steps on the display frame at `now` (seconds on any steady
  // clock). A target of 0 or less steps on every call.
  [[nodiscard]] bool Due(double now, int targetFrameRate);

 private:
  bool scheduled_ = false;
  double next_ = 0.0;
};

}  // namespace engine
