#pragma once
// The three star-award sounds, streamed in as one list when the object starts
// and played through the audio manager; when it goes it stops only its own.

#include <vector>

#include "engine/assets/asset_ref.h"
#include "engine/assets/load_handle.h"
#include "engine/assets/loaded_assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

#include "game/audio/set_voices.h"
#include "game/audio/sound_keys.h"

namespace game {

class StarsAudio final : public engine::Component {
 public:
  explicit StarsAudio(std::vector<engine::AssetRef> stars = {}) : stars_(std::move(stars)) {}

  void PlayStar1Sound() { PlayStar(0); }
  void PlayStar2Sound() { PlayStar(1); }
  void PlayStar3Sound() { PlayStar(2); }
  // The star list's entry with the sound's key; nothing when the list has none.
  void PlayStarSound(SoundKey sound);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void PlayStar(std::size_t index);

  std::vector<engine::AssetRef> stars_;
  engine::LoadHandle<engine::AssetList<engine::AudioClip>> starsHandle_;
  SetVoices voices_;
};

}  // namespace game
