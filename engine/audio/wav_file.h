#pragma once
// The bytes of a 16-bit PCM WAV file, for what a run played (--audio-out).

#include <cstdint>
#include <span>
#include <string>

namespace engine {

[[nodiscard]] std::string EncodeWav16(std::span<const std::int16_t> interleaved, int sampleRate,
                                      int channels);

}  // namespace engine
