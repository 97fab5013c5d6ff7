/*
 * Loads the scene's sounds in one sequence, plays one-shots through voices_ and fades a background
 * loop on a source of its own. A sound named by key is turned into a list index, and plays from
 * the list are dropped until LoadAll sets isAudioReady_ as its last step. The background runs
 * apart from this: a request flips backgroundWanted_, stops the fade under way and starts the
 * opposite one. OnCreate must have made the background source before a fade or OnDestroy uses it.
 */
#include "game/audio/game_audio.h"

#include <algorithm>
#include <optional>

#include "engine/assets/asset_system.h"
#include "engine/audio/audio_clip_asset.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

#include "game/audio/audio_manager.h"
#include "game/state/game_manager.h"

namespace game {

std::vector<engine::AssetRef> DifficultyBackgroundLoops() {
  std::vector<engine::AssetRef> loops;
  for (const Difficulty& difficulty : kDifficulties) loops.emplace_back(difficulty.backgroundLoop);
  return loops;
}

void GameAudio::OnCreate() {
  current = this;
  auto& object = GetWorld().CreateObject("BackgroundSound", &Owner());
  backgroundSound_ = &object.AddComponent<engine::AudioSource>();
  backgroundSound_->SetOutput("Sounds");
  backgroundSound_->SetLoop(true);
}

void GameAudio::OnStart() { StartSequence(LoadAll()); }

engine::Sequence GameAudio::LoadAll() {
  engine::AssetSystem& assets = GetWorld().Assets();
  for (auto [ref, handle] : {std::pair{&settings_.undoSound, &undoSoundHandle_},
                             {&settings_.victorySound, &victorySoundHandle_},
                             {&settings_.loseSound, &loseSoundHandle_}}) {
    if (!ref->IsValid()) continue;
    *handle = Own(assets.Load<engine::AudioClip>(*ref));
    co_await engine::LoadHandle<engine::AudioClip>(*handle);
  }
  if (!settings_.oneshotSounds.empty()) {
    oneshotSoundHandle_ = Own(assets.LoadList<engine::AudioClip>(settings_.oneshotSounds));
    co_await engine::LoadHandle<engine::AssetList<engine::AudioClip>>(oneshotSoundHandle_);
  }
  isAudioReady_ = true;
}

// Does not look at isAudioReady_, so a single sound can play once its own handle has a clip, while
// later ones still load.
void GameAudio::PlayLoaded(const engine::LoadHandle<engine::AudioClip>& handle) {
  voices_.Play(GetWorld(), handle.Shared());
}

void GameAudio::PlayOneShotSound(int clip) {
  // A negative index is refused before the cast below, which would turn -1 into a huge one.
  if (!isAudioReady_ || clip < 0) return;
  const engine::AssetList<engine::AudioClip>* list = oneshotSoundHandle_.Result();
  if (list) voices_.Play(GetWorld(), list->Share(static_cast<std::size_t>(clip)));
}

void GameAudio::PlayOneShotSound(SoundKey sound) {
  // With the default list kTurn is found at entry 2 and played by that index.
  if (const std::optional<std::size_t> entry = EntryOf(settings_.oneshotSounds, sound))
    PlayOneShotSound(static_cast<int>(*entry));
}

void PlayGameOneShot(SoundKey sound) {
  if (GameAudio* audio = GameAudio::current.Get()) audio->PlayOneShotSound(sound);
}

void GameAudio::HandleBackgroundSound() {
  if (settings_.backgroundSounds.empty()) return;
  backgroundWanted_ = !backgroundWanted_;
  StopSequence(backgroundFade_);
  backgroundFade_ = StartSequence(FadeBackgroundSound(backgroundWanted_));
}

void GameAudio::EmptyBackground() {
  backgroundSound_->Stop();
  backgroundSound_->SetClip(nullptr);
  if (backgroundSoundHandle_.IsValid()) backgroundSoundHandle_.Release();
}

engine::Sequence GameAudio::FadeBackgroundSound(bool fadeIn) {
  // A negative difficulty counts as 0; one past the list, or with no loop set, ends the sequence
  // here.
  const auto difficulty = static_cast<std::size_t>(std::max(GameManager::difficulty, 0));
  if (difficulty >= settings_.backgroundSounds.size() ||
      !settings_.backgroundSounds[difficulty].IsValid())
    co_return;
  const double duration = fadeIn ? kFadeInSeconds : kFadeOutSeconds;
  const double start = GetWorld().Clock().Time();
  float from = backgroundSound_->Volume();
  // A source still playing, as when a fade-out is cut short, keeps its clip and rises from its
  // present level without a load.
  if (fadeIn && !backgroundSound_->IsPlaying()) {
    EmptyBackground();
    backgroundSound_->SetVolume(0.0f);
    from = 0.0f;
    backgroundSoundHandle_ =
        Own(GetWorld().Assets().Load<engine::AudioClip>(settings_.backgroundSounds[difficulty]));
    while (!backgroundSoundHandle_.IsDone()) co_await engine::NextFrame{};
    if (backgroundSoundHandle_.Status() != engine::LoadStatus::Succeeded) {
      engine::Log::Warning("Failed to load background sound");
      co_return;
    }
    backgroundSound_->SetClip(backgroundSoundHandle_.Shared());
    backgroundSound_->Play();
  }
  while (GetWorld().Clock().Time() < start + duration) {
    const double t = (GetWorld().Clock().Time() - start) / duration;
    const float c = std::clamp(settings_.curve.Evaluate(static_cast<float>(t)), 0.0f, 1.0f);
    // From 0.4 with the curve at 0.5, a fade-in gives 0.4 + 0.6 * 0.5 = 0.7 and a fade-out 0.4 *
    // 0.5 = 0.2.
    backgroundSound_->SetVolume(fadeIn ? from + (1.0f - from) * c : from * (1.0f - c));
    co_await engine::NextFrame{};
  }
  if (fadeIn) {
    backgroundSound_->SetVolume(1.0f);
    co_return;
  }
  backgroundSound_->SetVolume(0.0f);
  EmptyBackground();
}

void GameAudio::OnDestroy() {
  // A newer set may already have put itself in current; that one must stay.
  if (current.Get() == this) current = nullptr;
  backgroundSound_->SetClip(nullptr);
  voices_.StopAll(GetWorld());
}

}  // namespace game
