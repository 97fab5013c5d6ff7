#pragma once
// The frame clock: scaled game time, the frame's delta, the frame count and the
// real time since start, plus the pacing wishes (target frame rate, draw every Nth
// frame) that the backend honours.

#include <cstdint>

namespace engine {

class FrameClock {
 public:
  // Advances by one frame of the given real length, in seconds.
  void Advance(double realDelta);

  [[nodiscard]] double Time() const { return time_; }
  [[nodiscard]] float DeltaTime() const { return deltaTime_; }
  [[nodiscard]] float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  [[nodiscard]] double RealtimeSinceStartup() const { return realtime_; }
  [[nodiscard]] std::int64_t FrameCount() const { return frameCount_; }

  [[nodiscard]] float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

  // Frames per second the loop aims for; 0 or less means as fast as the display allows.
  [[nodiscard]] int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  // Draw every Nth frame; values below 1 count as 1.
  [[nodiscard]] int RenderFrameInterval() const { return renderFrameInterval_; }
  void SetRenderFrameInterval(int interval) { renderFrameInterval_ = interval < 1 ? 1 : interval; }
  [[nodiscard]] bool IsRenderFrame() const { return frameCount_ % renderFrameInterval_ == 0; }

 private:
  double time_ = 0.0;
  double realtime_ = 0.0;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float timeScale_ = 1.0f;
  std::int64_t frameCount_ = 0;
  int targetFrameRate_ = -1;
  int renderFrameInterval_ = 1;
};

}  // namespace engine
