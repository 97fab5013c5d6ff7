#pragma once
// Mixer levels are set in decibels, 20·log10 of the gain. At -80 dB and below a
// group is silent rather than merely very quiet, so a muted mixer adds nothing.

#include <cmath>

namespace engine {

inline constexpr float kSilenceDecibels = -80.0f;

[[nodiscard]] inline float GainFromDecibels(float decibels) {
  if (!(decibels > kSilenceDecibels)) return 0.0f;  // NaN is silent too
  return std::pow(10.0f, decibels / 20.0f);
}

[[nodiscard]] inline float DecibelsFromGain(float gain) {
  if (!(gain > 0.0001f)) return kSilenceDecibels;
  return 20.0f * std::log10(gain);
}

}  // namespace engine
