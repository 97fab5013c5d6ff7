#pragma once
// The audio of one world: its mixer, shared with the device that plays it, and
// the named mixer groups. Made on first use (AudioSystem::Of); at the start of
// every frame it collects the voices the mixer has finished, dropping their clips.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/audio_mixer.h"
#include "engine/core/event.h"

namespace engine {

class World;

// A mixer group with the parameter "Volume" in decibels (0 dB unchanged, -80 dB
// and below silent).
class AudioMixerGroup {
 public:
  static constexpr std::string_view kVolume = "Volume";
  static constexpr float kMaxVolumeDecibels = 20.0f;

  AudioMixerGroup(AudioMixer& mixer, std::string name, int index)
      : mixer_(&mixer), name_(std::move(name)), index_(index) {}

  [[nodiscard]] const std::string& Name() const { return name_; }
  [[nodiscard]] int Index() const { return index_; }
  // False, after a warning, for a parameter the group does not have. A value
  // that is not a number counts as silence; one above +20 dB is held there.
  bool SetFloat(std::string_view parameter, float value);
  [[nodiscard]] std::optional<float> GetFloat(std::string_view parameter) const;

 private:
  AudioMixer* mixer_;
  std::string name_;
  int index_;
  float volumeDecibels_ = 0.0f;
};

class AudioSystem {
 public:
  [[nodiscard]] static AudioSystem& Of(World& world);
  AudioSystem() = default;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;
  // The device may outlive the world; what the world played stops with it.
  ~AudioSystem();

  [[nodiscard]] AudioMixer& Mixer() { return *mixer_; }
  [[nodiscard]] const std::shared_ptr<AudioMixer>& SharedMixer() const { return mixer_; }
  // The group of this name, made on first use.
  [[nodiscard]] AudioMixerGroup& Group(std::string_view name);

 private:
  std::shared_ptr<AudioMixer> mixer_ = std::make_shared<AudioMixer>();
  std::deque<AudioMixerGroup> groups_;
  ScopedConnection frameHook_;
  bool attached_ = false;
};

}  // namespace engine
