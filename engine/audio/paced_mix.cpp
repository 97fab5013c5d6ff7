/*
 * Mixes as much sound as the elapsed time calls for, and appends a 16-bit copy while capture is
 * on.
 */
#include "engine/audio/paced_mix.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_format.h"

namespace engine {

void PacedMix::Advance(Mixer& mixer, double seconds) {
  if (!(seconds > 0.0)) return;
  owedFrames_ += seconds * kAudioSampleRate;
  // The small nudge absorbs rounding: 799.9999999 frames owed count as 800, and the tiny overdraft
  // is carried into the next call.
  const auto frames = static_cast<int>(std::floor(owedFrames_ + 1e-6));
  if (frames <= 0) return;
  owedFrames_ -= frames;
  block_.resize(static_cast<std::size_t>(frames) * kAudioChannels);
  mixer.Mix(block_.data(), frames, kAudioChannels);
  if (!capture_) return;
  for (const float sample : block_) {
    captured_.push_back(
        static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f)));
  }
}

}  // namespace engine
