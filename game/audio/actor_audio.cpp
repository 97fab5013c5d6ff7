/*
 * Loads an actor's clips one after another in a single sequence and holds playback back behind one
 * flag that is set after the last load. Until then the play calls do nothing, even for a clip that
 * has already arrived. One-shots go through voices_, so that teardown can stop them as a group,
 * while the move sound borrows the manager's looping source and is recognised there by its clip.
 */
#include "game/audio/actor_audio.h"

#include "engine/assets/asset_system.h"
#include "engine/audio/audio_clip_asset.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/platform/application.h"
#include "engine/scene/world.h"

#include "game/audio/audio_manager.h"

namespace game {

void ActorAudio::OnStart() {
  if (!settings_.isPlayer) StartSequence(LoadAll());
}

engine::Sequence ActorAudio::LoadAll() {
  engine::AssetSystem& assets = GetWorld().Assets();
  using Single = std::pair<const engine::AssetRef*, engine::LoadHandle<engine::AudioClip>*>;
  for (const Single& single : {Single{&settings_.moveSound, &moveSoundHandle_},
                               Single{&settings_.attackSound, &attackSoundHandle_},
                               Single{&settings_.misc1Sound, &misc1SoundHandle_},
                               Single{&settings_.misc2Sound, &misc2SoundHandle_},
                               Single{&settings_.misc3Sound, &misc3SoundHandle_}}) {
    // An unset reference leaves its handle empty, and PlayLoaded later skips that sound through
    // IsValid.
    if (!single.first->IsValid()) continue;
    *single.second = Own(assets.Load<engine::AudioClip>(*single.first));
    // The await gets a copy of the handle; the member keeps its own for playing and for the
    // comparison in OnDestroy.
    co_await engine::LoadHandle<engine::AudioClip>(*single.second);
  }
  if (!settings_.randomMiscSounds.empty()) {
    randomMiscSoundsHandle_ = Own(assets.LoadList<engine::AudioClip>(settings_.randomMiscSounds));
    co_await engine::LoadHandle<engine::AssetList<engine::AudioClip>>(randomMiscSoundsHandle_);
  }
  if (!settings_.randomJumpSounds.empty()) {
    randomJumpSoundsHandle_ = Own(assets.LoadList<engine::AudioClip>(settings_.randomJumpSounds));
    co_await engine::LoadHandle<engine::AssetList<engine::AudioClip>>(randomJumpSoundsHandle_);
  }
  if (settings_.deathSound.IsValid()) {
    deathSoundHandle_ = Own(assets.Load<engine::AudioClip>(settings_.deathSound));
    co_await engine::LoadHandle<engine::AudioClip>(deathSoundHandle_);
  }
  isReady_ = true;
}

void ActorAudio::PlayLoaded(const engine::LoadHandle<engine::AudioClip>& handle) {
  if (isReady_ && handle.IsValid()) voices_.Play(GetWorld(), handle.Shared());
}

void ActorAudio::PlayRandom(
    const engine::LoadHandle<engine::AssetList<engine::AudioClip>>& handle) {
  // An actor without this list never assigned the handle, hence the null test beside the ready
  // flag.
  const engine::AssetList<engine::AudioClip>* list = handle.Result();
  if (!isReady_ || !list || list->IsEmpty()) return;
  const int pick = engine::Random::Range(0, static_cast<int>(list->Size()));
  voices_.Play(GetWorld(), list->Share(static_cast<std::size_t>(pick)));
}

void ActorAudio::StartMoveSound() {
  AudioManager* manager = AudioManager::current.Get();
  if (!isReady_ || !moveSoundHandle_.IsValid() || !manager) return;
  engine::AudioSource& loop = *manager->SoundLoopSource();
  if (loop.IsPlaying()) loop.Stop();
  loop.SetClip(moveSoundHandle_.Shared());
  // On mobile the flag is left alone, and the manager creates this source with looping off.
  if (!engine::Application::IsMobilePlatform()) loop.SetLoop(true);
  loop.Play();
}

void ActorAudio::StopMoveSound() {
  AudioManager* manager = AudioManager::current.Get();
  if (!manager) return;
  manager->SoundLoopSource()->Stop();
  manager->SoundLoopSource()->SetLoop(false);
}

void ActorAudio::OnDestroy() {
  voices_.StopAll(GetWorld());
  AudioManager* manager = AudioManager::current.Get();
  const engine::AudioClip* move = moveSoundHandle_.Result();
  // Another actor may have taken the loop over since, so it is stopped only while it still holds
  // this actor's clip.
  if (manager && move && manager->SoundLoopSource()->Clip() == move) {
    manager->SoundLoopSource()->Stop();
    manager->SoundLoopSource()->SetClip(nullptr);
  }
  isReady_ = false;
}

}  // namespace game
