#pragma once
// Mixing without a device: as many frames as each frame's real length holds
// (the fraction carried over), so voices end and sources stop as they would
// when heard. The headless backend keeps what it mixed for --audio-out.

#include <cstdint>
#include <vector>

#include "engine/audio/mixer.h"

namespace engine {

class PacedMix {
 public:
  void Advance(Mixer& mixer, double seconds);
  // Keep every sample mixed from now on, as 16-bit stereo at 48 kHz.
  void SetCapture(bool capture) { capture_ = capture; }
  [[nodiscard]] const std::vector<std::int16_t>& Captured() const { return captured_; }

 private:
  double owedFrames_ = 0.0;
  bool capture_ = false;
  std::vector<float> block_;
  std::vector<std::int16_t> captured_;
};

}  // namespace engine
