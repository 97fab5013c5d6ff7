#pragma once
// The puzzle scene's sounds: one-shots (pick-up, drop, turn) in a list,
// the undo, victory and lose sounds, and a background
// loop per difficulty on a source of its own with its own fade. The one-shots
// play through the audio manager's shared source; the set keeps the voices it
// started, so that when it goes it stops only its own sounds and leaves the
// others' (a button pressed as the scene ends) playing.
//
// The background switch keys on what was last asked for, not on whether the
// loop sounds yet: a second request while the first fade-in still loads fades
// out. A request takes over a fade under way from the level it has reached.

#include <vector>

#include "engine/assets/asset_ref.h"
#include "engine/assets/load_handle.h"
#include "engine/assets/loaded_assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/animation_curve.h"
#include "engine/core/sequence.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include "game/audio/set_voices.h"
#include "game/audio/sound_keys.h"
#include "game/state/difficulties.h"

namespace engine {
class AudioSource;
}

namespace game {

// The background loop of every difficulty of kDifficulties, in their order.
[[nodiscard]] std::vector<engine::AssetRef> DifficultyBackgroundLoops();

struct GameAudioSettings {
  // The background loop of each difficulty, by difficulty index.
  std::vector<engine::AssetRef> backgroundSounds = DifficultyBackgroundLoops();
  engine::AssetRef undoSound = sounds::kUndo.Ref();
  engine::AssetRef victorySound = sounds::kVictory.Ref();
  engine::AssetRef loseSound = sounds::kLose.Ref();
  std::vector<engine::AssetRef> oneshotSounds{sounds::kPickUp.Ref(), sounds::kDrop.Ref(),
                                              sounds::kTurn.Ref()};
  engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
};

class GameAudio final : public engine::Component {
 public:
  static constexpr double kFadeInSeconds = 1.5;
  static constexpr double kFadeOutSeconds = 0.9;

  static inline engine::Ref<GameAudio> current;

  explicit GameAudio(GameAudioSettings settings = {}) : settings_(std::move(settings)) {}

  void PlayOneShotSound(int clip);
  // The one-shot list's entry with the sound's key; nothing when the list has none.
  void PlayOneShotSound(SoundKey sound);
  void PlayUndoSound() { PlayLoaded(undoSoundHandle_); }
  void PlayVictorySound() { PlayLoaded(victorySoundHandle_); }
  void PlayLoseSound() { PlayLoaded(loseSoundHandle_); }
  // Fades the loop of the difficulty in play in, or out when the last request
  // was to fade in.
  void HandleBackgroundSound();

  [[nodiscard]] bool IsAudioReady() const { return isAudioReady_; }
  [[nodiscard]] engine::AudioSource* BackgroundSource() const { return backgroundSound_; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  engine::Sequence LoadAll();
  engine::Sequence FadeBackgroundSound(bool fadeIn);
  void PlayLoaded(const engine::LoadHandle<engine::AudioClip>& handle);
  void EmptyBackground();

  GameAudioSettings settings_;
  engine::AudioSource* backgroundSound_ = nullptr;
  engine::LoadHandle<engine::AudioClip> backgroundSoundHandle_;
  engine::LoadHandle<engine::AudioClip> undoSoundHandle_;
  engine::LoadHandle<engine::AudioClip> victorySoundHandle_;
  engine::LoadHandle<engine::AudioClip> loseSoundHandle_;
  engine::LoadHandle<engine::AssetList<engine::AudioClip>> oneshotSoundHandle_;
  SetVoices voices_;
  engine::SequenceHandle backgroundFade_;
  bool backgroundWanted_ = false;
  bool isAudioReady_ = false;
};

// A one-shot of the puzzle scene's sound set, when there is one.
void PlayGameOneShot(SoundKey sound);

}  // namespace game
