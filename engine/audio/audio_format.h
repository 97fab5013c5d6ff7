#pragma once
// The one format the engine plays: 48 kHz interleaved stereo float. Clips are
// decoded into it when they load, so mixing never converts.

namespace engine {

inline constexpr int kAudioSampleRate = 48000;
inline constexpr int kAudioChannels = 2;

}  // namespace engine
