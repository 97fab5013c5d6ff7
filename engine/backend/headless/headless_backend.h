#pragma once
// The backend for tests, CI, benchmarks and scripted runs: no window, no device,
// and a clock that steps a fixed 1/30 s per frame without sleeping.

#include "engine/backend/backend.h"

namespace engine {

class HeadlessBackend final : public Backend {
 public:
  static constexpr double kFixedStep = 1.0 / 30.0;

  [[nodiscard]] std::string Name() const override { return "headless"; }
  bool PollEvents(World& /*world*/) override { return true; }
  [[nodiscard]] double FrameDelta(const World& /*world*/) override { return kFixedStep; }
  void Draw(World& /*world*/) override { ++drawnFrames_; }
  void EndFrame(const World& /*world*/) override {}

  [[nodiscard]] long DrawnFrames() const { return drawnFrames_; }

 private:
  long drawnFrames_ = 0;
};

}  // namespace engine
