#pragma once
// One animal's sounds, streamed in when its object starts and played through the
// audio manager's shared sources: single sounds, a random pick from two lists,
// and the move sound on the manager's one looping source (a second actor's
// start takes it over). An actor marked as the player loads and plays nothing.
// When it goes it stops only its own one-shots, and the loop only if it is its
// own move sound.

#include <vector>

#include "engine/assets/asset_ref.h"
#include "engine/assets/load_handle.h"
#include "engine/assets/loaded_assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/sequence.h"
#include "engine/scene/component.h"

#include "game/audio/set_voices.h"

namespace game {

struct ActorAudioSettings {
  engine::AssetRef moveSound;
  engine::AssetRef attackSound;
  engine::AssetRef misc1Sound;
  engine::AssetRef misc2Sound;
  engine::AssetRef misc3Sound;
  std::vector<engine::AssetRef> randomMiscSounds;
  std::vector<engine::AssetRef> randomJumpSounds;
  engine::AssetRef deathSound;
  bool isPlayer = false;
};

class ActorAudio final : public engine::Component {
 public:
  explicit ActorAudio(ActorAudioSettings settings = {}) : settings_(std::move(settings)) {}

  void PlayMoveSound() { PlayLoaded(moveSoundHandle_); }
  void PlayAtackSound() { PlayLoaded(attackSoundHandle_); }
  void PlayMiscSound1() { PlayLoaded(misc1SoundHandle_); }
  void PlayMiscSound2() { PlayLoaded(misc2SoundHandle_); }
  void PlayMiscSound3() { PlayLoaded(misc3SoundHandle_); }
  void PlayDeathSound() { PlayLoaded(deathSoundHandle_); }
  void PlayRandomMiscSound() { PlayRandom(randomMiscSoundsHandle_); }
  void PlayRandomJumpSound() { PlayRandom(randomJumpSoundsHandle_); }
  void StartMoveSound();
  void StopMoveSound();

  [[nodiscard]] bool IsReady() const { return isReady_; }

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  engine::Sequence LoadAll();
  void PlayLoaded(const engine::LoadHandle<engine::AudioClip>& handle);
  void PlayRandom(const engine::LoadHandle<engine::AssetList<engine::AudioClip>>& handle);

  ActorAudioSettings settings_;
  engine::LoadHandle<engine::AudioClip> moveSoundHandle_;
  engine::LoadHandle<engine::AudioClip> attackSoundHandle_;
  engine::LoadHandle<engine::AudioClip> misc1SoundHandle_;
  engine::LoadHandle<engine::AudioClip> misc2SoundHandle_;
  engine::LoadHandle<engine::AudioClip> misc3SoundHandle_;
  engine::LoadHandle<engine::AssetList<engine::AudioClip>> randomMiscSoundsHandle_;
  engine::LoadHandle<engine::AssetList<engine::AudioClip>> randomJumpSoundsHandle_;
  engine::LoadHandle<engine::AudioClip> deathSoundHandle_;
  SetVoices voices_;
  bool isReady_ = false;
};

}  // namespace game
