#pragma once
// A sound decoded in full: 48 kHz interleaved stereo float. Clips are shared: a
// load handle holds one, and so does every voice playing it, so a clip released
// while it still sounds stays until its last voice ends.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_format.h"

namespace engine {

class AudioClip final {
 public:
  AudioClip(std::string name, std::vector<float> samples)
      : AudioClip(std::move(name), std::make_shared<const std::vector<float>>(std::move(samples))) {
  }
  // A clip of its own over samples that other clips share: loads of one sound
  // asked for together decode it once, and each still tells its clip from the others'.
  AudioClip(std::string name, std::shared_ptr<const std::vector<float>> samples)
      : name_(std::move(name)), samples_(std::move(samples)) {}

  // The catalog key it was loaded by.
  [[nodiscard]] const std::string& Name() const { return name_; }
  [[nodiscard]] const std::vector<float>& Samples() const { return *samples_; }
  [[nodiscard]] std::size_t FrameCount() const { return samples_->size() / kAudioChannels; }
  [[nodiscard]] double Seconds() const {
    return static_cast<double>(FrameCount()) / kAudioSampleRate;
  }

 private:
  std::string name_;
  std::shared_ptr<const std::vector<float>> samples_;
};

}  // namespace engine
