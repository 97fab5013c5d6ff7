/*
 * Starts clips through the current audio manager and notes each valid voice it gets back, so that
 * StopAll can later stop those voices in the mixer.
 */
#include "game/audio/set_voices.h"

#include "engine/audio/audio_system.h"

#include "game/audio/audio_manager.h"

namespace game {

void SetVoices::Play(engine::World& world, std::shared_ptr<const engine::AudioClip> clip) {
  AudioManager* manager = AudioManager::current.Get();
  if (!manager || !clip) return;
  const engine::AudioMixer& mixer = engine::AudioSystem::Of(world).Mixer();
  // Finished voices are dropped before a new one is added, so repeated plays do not make the list
  // grow without end.
  std::erase_if(voices_, [&mixer](engine::VoiceId voice) { return !mixer.IsPlaying(voice); });
  const engine::VoiceId voice = manager->PlaySound(std::move(clip));
  if (voice.IsValid()) voices_.push_back(voice);
}

void SetVoices::StopAll(engine::World& world) {
  engine::AudioMixer& mixer = engine::AudioSystem::Of(world).Mixer();
  for (const engine::VoiceId voice : voices_) mixer.Stop(voice);
  voices_.clear();
}

}  // namespace game
