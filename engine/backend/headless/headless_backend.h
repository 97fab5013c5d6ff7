#pragma once
// The backend for tests, CI, benchmarks and scripted runs: no window, no device,
// and a clock that steps one frame of the target frame rate (1/30 s when there is
// none) per frame without sleeping. The world's sound is mixed all the same, a
// frame's length before each frame, so a sound asked for in a frame starts at
// that frame's game time in what a run keeps (SetAudioCapture).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/paced_mix.h"
#include "engine/backend/backend.h"
#include "engine/scene/world.h"

namespace engine {

class HeadlessBackend final : public Backend {
 public:
  static constexpr double kFixedStep = 1.0 / 30.0;

  [[nodiscard]] std::string Name() const override { return "headless"; }
  bool PollEvents(World& world) override;
  [[nodiscard]] double FrameDelta(const World& world) override;
  void Draw(World& /*world*/) override { ++drawnFrames_; }
  void EndFrame(const World& /*world*/) override {}

  [[nodiscard]] long DrawnFrames() const { return drawnFrames_; }

  // Keeps what is mixed from now on: 16-bit stereo at 48 kHz.
  void SetAudioCapture(bool capture) { mix_.SetCapture(capture); }
  [[nodiscard]] const std::vector<std::int16_t>& CapturedAudio() const { return mix_.Captured(); }

 private:
  long drawnFrames_ = 0;
  std::shared_ptr<AudioMixer> mixer_;
  PacedMix mix_;
};

}  // namespace engine
