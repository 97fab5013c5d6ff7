#pragma once
// Turns the bytes of a WAV (integer PCM of 8 to 32 bits, or 32-bit float) or an
// Ogg Vorbis file into the engine's format: mono is spread to both sides, more
// than two channels keep the first two, and another rate is resampled linearly.
// It runs on the load worker.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A clip longer than this is taken for a damaged header rather than decoded.
inline constexpr double kMaxClipSeconds = 15.0 * 60.0;

// Interleaved 48 kHz stereo samples, or none with the reason in `error`.
[[nodiscard]] std::optional<std::vector<float>> DecodeClip(std::string_view bytes,
                                                           std::string& error);

}  // namespace engine
