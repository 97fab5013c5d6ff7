/*
 * Starts and steers voices in the world's mixer: one for the source's own clip, plus a record for
 * each one-shot. A one-shot sounds at the source volume times its own scale, kept so that a later
 * volume change can be applied to it. Records of ended one-shots stay until a method next prunes
 * the list, as PlayOneShot does before looking for a repeat.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/scene/world.h"

namespace engine {

AudioMixer& AudioSource::Mixer() { return AudioSystem::Of(GetWorld()).Mixer(); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  Mixer().Stop(voice_);
  voice_ = {};
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  // NaN is caught first because std::clamp would return it unchanged.
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  AudioMixer& mixer = Mixer();
  mixer.SetVolume(voice_, volume_);
  ForgetEndedOneShots();
  for (const OneShot& shot : oneShots_) mixer.SetVolume(shot.voice, volume_ * shot.scale);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  Mixer().SetLoop(voice_, loop);
}

void AudioSource::SetOutput(std::string_view group) {
  // Only the stored index changes, so it takes effect at the next Start.
  group_ = AudioSystem::Of(GetWorld()).Group(group).Index();
}

void AudioSource::Play() {
  AudioMixer& mixer = Mixer();
  mixer.Stop(voice_);
  voice_ = mixer.Start(clip_, group_, volume_, loop_);
}

void AudioSource::Stop() {
  AudioMixer& mixer = Mixer();
  mixer.Stop(voice_);
  voice_ = {};
  for (const OneShot& shot : oneShots_) mixer.Stop(shot.voice);
  oneShots_.clear();
}

bool AudioSource::IsPlaying() {
  ForgetEndedOneShots();
  return Mixer().IsPlaying(voice_) || !oneShots_.empty();
}

VoiceId AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip) return {};
  ForgetEndedOneShots();
  if (OneShot* first = StartedThisFrame(*clip)) {
    // A scale of 1 becomes about 1.414 on the second request and stays there on a third; a
    // repeat's own volumeScale is not used.
    if (!first->repeated) {
      first->repeated = true;
      first->scale *= kRepeatGain;
      Mixer().SetVolume(first->voice, volume_ * first->scale);
    }
    return first->voice;
  }
  const float scale = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f);
  // Taken before the move below empties clip.
  const AudioClip* played = clip.get();
  const VoiceId voice = Mixer().Start(std::move(clip), group_, volume_ * scale, false);
  if (voice.IsValid())
    oneShots_.push_back({voice, scale, played, GetWorld().Clock().FrameCount(), false});
  return voice;
}

// The result points into oneShots_, so it holds only until that vector next changes.
AudioSource::OneShot* AudioSource::StartedThisFrame(const AudioClip& clip) {
  const std::int64_t frame = GetWorld().Clock().FrameCount();
  const auto found = std::find_if(oneShots_.begin(), oneShots_.end(), [&](const OneShot& shot) {
    return shot.frame == frame && shot.clip->Name() == clip.Name();
  });
  return found == oneShots_.end() ? nullptr : &*found;
}

void AudioSource::StopVoice(VoiceId voice) {
  if (voice == voice_) {
    Mixer().Stop(voice_);
    voice_ = {};
    return;
  }
  const auto found = std::find_if(oneShots_.begin(), oneShots_.end(),
                                  [voice](const OneShot& shot) { return shot.voice == voice; });
  if (found == oneShots_.end()) return;
  // Requests merged within a frame share this voice, so stopping it silences them all.
  Mixer().Stop(voice);
  oneShots_.erase(found);
}

void AudioSource::ForgetEndedOneShots() {
  const AudioMixer& mixer = Mixer();
  std::erase_if(oneShots_, [&mixer](const OneShot& shot) { return !mixer.IsPlaying(shot.voice); });
}

}  // namespace engine
