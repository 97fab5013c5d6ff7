#pragma once
// The music and volume controller, one for the whole run: two music sources that
// cross-fade over one second along a curve, the shared one-shot and looping
// sources of the sound sets, the "Music" and "Sounds" mixer groups, and the
// button and back sounds. Music pieces are streamed in when asked for and
// released once faded out, so at most two are ever held.
//
// A request that comes while a fade runs takes that fade over from the levels
// the sources have at that moment: the old sequence ends, the quieter source
// takes the new piece (its own piece is released), and the louder fades out from
// where it was.

#include <memory>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "engine/assets/load_handle.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/animation_curve.h"
#include "engine/core/sequence.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include "game/audio/sound_keys.h"
#include "game/state/difficulties.h"
#include "game/state/game_manager.h"
#include "game/state/volume_listener.h"

namespace engine {
class AudioMixerGroup;
class AudioSource;
}  // namespace engine

namespace game {

enum class MusicState { Undefined, Menu, Brackenfold };

// The music of every difficulty of kDifficulties, in their order.
[[nodiscard]] std::vector<engine::AssetRef> DifficultyMusic();

struct AudioManagerSettings {
  std::vector<engine::AssetRef> musicMenu{engine::AssetRef("Music/Menu")};
  // The game music of each difficulty, by difficulty index.
  std::vector<engine::AssetRef> musicBrackenfold = DifficultyMusic();
  engine::AssetRef soundButton = sounds::kButton.Ref();
  engine::AssetRef soundBack = sounds::kBack.Ref();
  engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
};

class AudioManager final : public engine::Component, public VolumeListener {
 public:
  static constexpr double kFadeSeconds = 1.0;
  static constexpr float kMusicOnDecibels = -6.0206f;  // 20·log10(0.5)
  static constexpr float kSoundOnDecibels = 0.0f;
  static constexpr float kOffDecibels = -80.0f;  // 20·log10(0.0001)

  static inline engine::Ref<AudioManager> current;

  explicit AudioManager(AudioManagerSettings settings = {}) : settings_(std::move(settings)) {}

  void HandleMusicVolume() override;
  void HandleSoundVolume() override;

  // Plays a clip once on the shared source over what it plays, at its playback
  // gain (playback_gains.h); nothing for no clip.
  engine::VoiceId PlaySound(std::shared_ptr<const engine::AudioClip> clip);
  void PlayButtonSound();
  void PlayBackSound();

  void PlayMusicMenu();
  void StopMusicMenu();
  // The difficulty in play with useDif, else that of the last level played.
  void PlayMusicBrackenfold(bool useDif);
  // The game music of difficulty 0 to 4, for a caller that knows which level it starts.
  void PlayMusicOfDifficulty(int difficulty);

  [[nodiscard]] MusicState GetMusicState() const { return musicState_; }
  [[nodiscard]] DifficultyState GetDifficultyState() const { return difficultyState_; }
  [[nodiscard]] engine::AudioSource* Music1() const { return music1_; }
  [[nodiscard]] engine::AudioSource* Music2() const { return music2_; }
  [[nodiscard]] engine::AudioSource* CurrentMusic() const { return currentMusic_; }
  [[nodiscard]] engine::AudioSource* SoundSource() const { return sound_; }
  [[nodiscard]] engine::AudioSource* SoundLoopSource() const { return soundLoop_; }
  // Music handles still valid: two at most.
  [[nodiscard]] int HeldMusicHandles() const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void StartFade(const engine::AssetRef& ref);
  engine::Sequence FadeIn(engine::AssetRef ref);
  engine::Sequence CrossFade(engine::AssetRef ref);
  engine::Sequence StopMusic();
  [[nodiscard]] float CurveAt(double start) const;
  [[nodiscard]] engine::LoadHandle<engine::AudioClip>& HandleOf(const engine::AudioSource* source);
  // Stops the source, lets go of its clip and releases the load behind it.
  void Empty(engine::AudioSource* source);
  void PlayHeld(const engine::LoadHandle<engine::AudioClip>& handle);

  AudioManagerSettings settings_;
  MusicState musicState_ = MusicState::Undefined;
  DifficultyState difficultyState_ = DifficultyState::Undefined;
  engine::AudioMixerGroup* musicMixer_ = nullptr;
  engine::AudioMixerGroup* soundMixer_ = nullptr;
  // On child objects of the manager's, so they go with it.
  engine::AudioSource* music1_ = nullptr;
  engine::AudioSource* music2_ = nullptr;
  engine::AudioSource* currentMusic_ = nullptr;
  engine::AudioSource* previousMusic_ = nullptr;
  engine::AudioSource* sound_ = nullptr;
  engine::AudioSource* soundLoop_ = nullptr;
  engine::LoadHandle<engine::AudioClip> music1Handle_;
  engine::LoadHandle<engine::AudioClip> music2Handle_;
  engine::LoadHandle<engine::AudioClip> soundButtonHandle_;
  engine::LoadHandle<engine::AudioClip> soundBackHandle_;
  engine::SequenceHandle fade_;
  bool isSecond_ = false;
};

}  // namespace game
