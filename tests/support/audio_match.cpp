/*
 * Turns interleaved stereo into low-rate mono and slides a short pattern over a longer recording
 * to find where it fits best. DecodeForMatching and Stretch supply the run and the pattern, which
 * must share the matching rate because BestMatch compares them sample by sample.
 */
#include "tests/support/audio_match.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/assets/file_read.h"
#include "engine/audio/clip_decoder.h"

namespace testing_support {

std::vector<float> MonoDecimated(const std::vector<float>& stereo) {
  // With a decimation of 4, eight stereo values make one mono value: mono[1] averages stereo[8] to
  // stereo[15]. A tail shorter than eight is dropped by this division.
  std::vector<float> mono(stereo.size() / (2 * kMatchDecimation));
  for (std::size_t i = 0; i < mono.size(); ++i) {
    float sum = 0.0f;
    for (std::size_t s = 0; s < 2 * kMatchDecimation; ++s)
      sum += stereo[i * 2 * kMatchDecimation + s];
    mono[i] = sum / (2 * kMatchDecimation);
  }
  return mono;
}

std::vector<float> DecodeForMatching(const std::string& path) {
  const engine::FileReadResult read = engine::ReadWholeFile(path, 64u << 20);
  EXPECT_TRUE(read.ok) << path << ": " << read.error;
  std::string error;
  const auto samples = engine::DecodeClip(read.bytes, error);
  EXPECT_TRUE(samples) << path << ": " << error;
  return samples ? MonoDecimated(*samples) : std::vector<float>{};
}

Match BestMatch(const std::vector<float>& run, const std::vector<float>& pattern, double from,
                double to) {
  Match best;
  if (pattern.empty() || run.size() < pattern.size()) return best;
  double patternEnergy = 0.0;
  for (const float p : pattern) patternEnergy += static_cast<double>(p) * p;
  // The size check above keeps the subtraction from wrapping, and the clamp keeps run[lag + i] in
  // range. A window that starts beyond the end gives the default Match.
  const auto first = static_cast<std::size_t>(std::max(0.0, from * kMatchRate));
  const auto last = std::min(static_cast<std::size_t>(std::max(0.0, to * kMatchRate)),
                             run.size() - pattern.size());
  for (std::size_t lag = first; lag < last; ++lag) {
    double dot = 0.0;
    double energy = 0.0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
      const double r = run[lag + i];
      dot += r * pattern[i];
      energy += r * r;
    }
    // Dividing by both energies cancels loudness: a pattern at half volume has dot 0.5E and energy
    // 0.25E, and 0.5E / sqrt(0.25E * E) is still 1. A silent stretch counts as 0 instead of
    // dividing by zero.
    const double correlation = energy > 0.0 ? dot / std::sqrt(energy * patternEnergy) : 0.0;
    if (correlation > best.correlation) best = {static_cast<double>(lag) / kMatchRate, correlation};
  }
  return best;
}

// Both ends are clamped to the clip, so a start past its end gives an empty vector and a long
// stretch stops at the last sample.
std::vector<float> Stretch(const std::vector<float>& clip, double from, double seconds) {
  const auto first =
      std::min(clip.size(), static_cast<std::size_t>(std::max(0.0, from * kMatchRate)));
  const auto last = std::min(clip.size(), first + static_cast<std::size_t>(seconds * kMatchRate));
  return {clip.begin() + static_cast<std::ptrdiff_t>(first),
          clip.begin() + static_cast<std::ptrdiff_t>(last)};
}

}  // namespace testing_support
