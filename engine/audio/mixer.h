#pragma once
// The sound the audio device plays comes from one mixer. The device pulls from it
// on its own thread, a block at a time, so Mix must not wait on the main thread.
// The engine's is AudioMixer; the silent one serves device tests.

#include <algorithm>
#include <cstddef>

namespace engine {

class Mixer {
 public:
  virtual ~Mixer() = default;
  // Fills frames * channels interleaved samples in -1 to 1.
  virtual void Mix(float* out, int frames, int channels) = 0;
};

class SilentMixer final : public Mixer {
 public:
  void Mix(float* out, int frames, int channels) override {
    if (frames <= 0 || channels <= 0) return;
    std::fill_n(out, static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels), 0.0f);
  }
};

}  // namespace engine
