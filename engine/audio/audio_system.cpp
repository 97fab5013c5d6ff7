/*
 * Gives each world its audio on demand. The first call of Of for a world also hooks the mixer's
 * collecting of ended voices into the frame, and a group is made when it is first named. Groups
 * keep their volume in decibels and hand the mixer a linear gain, so +20 dB arrives as 10.
 */
#include "engine/audio/audio_system.h"

#include <cmath>

#include "engine/audio/decibels.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {

bool AudioMixerGroup::SetFloat(std::string_view parameter, float value) {
  if (parameter != kVolume) {
    Log::Warning("Mixer group '" + name_ + "' has no parameter '" + std::string(parameter) +
                 "'; it has only \"Volume\".");
    return false;
  }
  if (std::isnan(value)) {
    Log::Warning("Mixer group '" + name_ +
                 "' was given a volume that is not a number; it is silent.");
    value = kSilenceDecibels;
  } else if (value > kMaxVolumeDecibels) {
    Log::Warning("Mixer group '" + name_ + "' was given " + std::to_string(value) +
                 " dB; it is held at +20 dB.");
    value = kMaxVolumeDecibels;
  }
  volumeDecibels_ = value;
  mixer_->SetGroupGain(index_, GainFromDecibels(value));
  return true;
}

std::optional<float> AudioMixerGroup::GetFloat(std::string_view parameter) const {
  if (parameter != kVolume) return std::nullopt;
  return volumeDecibels_;
}

AudioSystem& AudioSystem::Of(World& world) {
  AudioSystem& system = world.Extensions().Get<AudioSystem>();
  if (!system.attached_) {
    system.attached_ = true;
    AudioMixer* mixer = system.mixer_.get();
    // The hook holds a plain pointer; frameHook_ is declared after mixer_ and so is destroyed
    // before it.
    system.frameHook_ = world.AfterInput().Subscribe([mixer] { mixer->CollectEnded(); });
  }
  return system;
}

AudioSystem::~AudioSystem() { mixer_->StopAll(); }

AudioMixerGroup& AudioSystem::Group(std::string_view name) {
  for (AudioMixerGroup& group : groups_) {
    if (group.Name() == name) return group;
  }
  // A deque keeps references to its elements valid when it grows at the end, so groups handed out
  // earlier stay usable.
  return groups_.emplace_back(*mixer_, std::string(name), mixer_->GroupIndex(name));
}

}  // namespace engine
