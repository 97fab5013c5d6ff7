#pragma once
// The sound output: SDL's default audio device, pulling interleaved float samples
// from the engine's mixer on SDL's audio thread. A machine without sound (CI, a
// virtual display) has no device, and the game runs on silently.

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/audio/mixer.h"

namespace engine {

class SdlAudioDevice {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kChannels = 2;
  static constexpr int kBlockFrames = 1024;

  // Null, after one log line, when no device can be opened.
  [[nodiscard]] static std::unique_ptr<SdlAudioDevice> Open(std::shared_ptr<Mixer> mixer);
  ~SdlAudioDevice();
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  [[nodiscard]] int Channels() const { return channels_; }
  // What the device has pulled from the mixer so far, and the loudest sample of
  // the last block, read on any thread: they show that sound really flows (the
  // browser only starts its audio when its autoplay rules let it).
  [[nodiscard]] std::uint64_t FramesPlayed() const {
    return framesPlayed_.load(std::memory_order_relaxed);
  }
  [[nodiscard]] float LastBlockPeak() const {
    return lastBlockPeak_.load(std::memory_order_relaxed);
  }

 private:
  SdlAudioDevice() = default;
  static void Pull(void* self, unsigned char* stream, int bytes);

  std::uint32_t device_ = 0;
  std::shared_ptr<Mixer> mixer_;
  int channels_ = 0;
  std::atomic<std::uint64_t> framesPlayed_{0};
  std::atomic<float> lastBlockPeak_{0.0f};
};

}  // namespace engine
