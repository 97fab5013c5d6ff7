#pragma once
// Small clips and mixing helpers for the audio tests.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"

namespace audio_test {

// A clip whose every sample is `value`, on both sides.
inline std::shared_ptr<const engine::AudioClip> ConstantClip(float value, int frames,
                                                             std::string name = "constant") {
  return std::make_shared<const engine::AudioClip>(
      std::move(name), std::vector<float>(static_cast<std::size_t>(frames) * 2, value));
}

// The next `frames` stereo frames of the mix.
inline std::vector<float> MixFrames(engine::AudioMixer& mixer, int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames) * 2);
  mixer.Mix(out.data(), frames, 2);
  return out;
}

// WAV bytes around raw sample data: tag 1 integer PCM, 3 float.
inline std::string WavFile(const std::string& data, int tag, int channels, int rate, int bits) {
  std::string out = "RIFF";
  auto put = [&out](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  const int block = channels * bits / 8;
  put(static_cast<std::uint32_t>(36 + data.size()), 4);
  out += "WAVEfmt ";
  put(16, 4);
  put(static_cast<std::uint32_t>(tag), 2);
  put(static_cast<std::uint32_t>(channels), 2);
  put(static_cast<std::uint32_t>(rate), 4);
  put(static_cast<std::uint32_t>(rate * block), 4);
  put(static_cast<std::uint32_t>(block), 2);
  put(static_cast<std::uint32_t>(bits), 2);
  out += "data";
  put(static_cast<std::uint32_t>(data.size()), 4);
  return out + data;
}

// Little-endian 16-bit samples as WAV data.
inline std::string Pcm16(const std::vector<std::int16_t>& samples) {
  std::string out;
  for (const std::int16_t s : samples) {
    out.push_back(static_cast<char>(static_cast<std::uint16_t>(s) & 0xFF));
    out.push_back(static_cast<char>(static_cast<std::uint16_t>(s) >> 8));
  }
  return out;
}

}  // namespace audio_test
