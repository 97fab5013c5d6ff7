#pragma once
// The backend for tests, CI, benchmarks and scripted runs: no window, no device,
// and a clock that steps one frame of the target frame rate (1/30 s when there is
// none) per frame without sleeping.

#include "engine/backend/backend.h"
#include "engine/scene/world.h"

namespace engine {

class HeadlessBackend final : public Backend {
 public:
  static constexpr double kFixedStep = 1.0 / 30.0;

  [[nodiscard]] std::string Name() const override { return "headless"; }
  bool PollEvents(World& /*world*/) override { return true; }
  [[nodiscard]] double FrameDelta(const World& world) override {
    const int target = world.Clock().TargetFrameRate();
    return target > 0 ? 1.0 / target : kFixedStep;
  }
  void Draw(World& /*world*/) override { ++drawnFrames_; }
  void EndFrame(const World& /*world*/) override {}

  [[nodiscard]] long DrawnFrames() const { return drawnFrames_; }

 private:
  long drawnFrames_ = 0;
};

}  // namespace engine
