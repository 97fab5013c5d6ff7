#pragma once
// How much quieter than its file the game plays a one-shot sound, by catalog key.
// A mono clip sounds on both sides, 3 LU louder than the file reads alone, so a
// few sounds would sit more than 6 LU over the music at its half gain; these
// rows bring them back under it. tools/audio/measure.py reads the rows below to
// measure every sound as the game plays it: keep each row in this form.

#include <array>
#include <string_view>

#include "engine/audio/decibels.h"

namespace game {

struct PlaybackGain {
  std::string_view key;
  float decibels;
};

inline constexpr std::array kPlaybackGains{
    PlaybackGain{"Sounds/Star1", -2.0f},      PlaybackGain{"Sounds/Star2", -2.0f},
    PlaybackGain{"Sounds/Star3", -2.0f},      PlaybackGain{"Sounds/Lose", -1.5f},
    PlaybackGain{"Sounds/Animal/Owl", -2.0f},
};

// The linear gain the sound is played at: 1 for a sound without a row.
[[nodiscard]] inline float PlaybackGainOf(std::string_view key) {
  for (const PlaybackGain& row : kPlaybackGains) {
    if (row.key == key) return engine::GainFromDecibels(row.decibels);
  }
  return 1.0f;
}

}  // namespace game
