#pragma once
// Finds sounds in a run's --audio-out recording by their shape: the run and the
// clips are decoded to mono at a quarter of the rate, and a clip is found where
// its normalised correlation with the run peaks.

#include <string>
#include <vector>

#include "engine/audio/audio_format.h"

namespace testing_support {

// Matching at a quarter of the rate: plenty for onsets within 50 ms, and a
// sixteenth of the work.
inline constexpr int kMatchDecimation = 4;
inline constexpr double kMatchRate =
    static_cast<double>(engine::kAudioSampleRate) / kMatchDecimation;

// Mono at the matching rate: each block of samples averaged over both sides.
[[nodiscard]] std::vector<float> MonoDecimated(const std::vector<float>& stereo);

// A WAV or Ogg file decoded to mono at the matching rate; empty, with a test
// failure, if it cannot be read.
[[nodiscard]] std::vector<float> DecodeForMatching(const std::string& path);

struct Match {
  double seconds = 0.0;      // where the pattern starts in the run
  double correlation = 0.0;  // normalised, 1 for the very same shape
};

// Where in [from, to) seconds of `run` the pattern starts that looks most like it.
[[nodiscard]] Match BestMatch(const std::vector<float>& run, const std::vector<float>& pattern,
                              double from, double to);

// `seconds` of a clip from `from` on.
[[nodiscard]] std::vector<float> Stretch(const std::vector<float>& clip, double from,
                                         double seconds);

}  // namespace testing_support
