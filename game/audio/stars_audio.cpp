/*
 * Loads the star list in a single request at start, then plays its entries by index or by key and
 * stops its own voices on destruction.
 */
#include "game/audio/stars_audio.h"

#include "engine/assets/asset_system.h"
#include "engine/audio/audio_clip_asset.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace game {

void StarsAudio::OnStart() {
  if (stars_.empty()) {
    engine::Log::Warning("You have to add the sounds first before you can load them!");
    return;
  }
  starsHandle_ = Own(GetWorld().Assets().LoadList<engine::AudioClip>(stars_));
}

void StarsAudio::PlayStar(std::size_t index) {
  // Without a loaded list the request is dropped, not kept for later.
  if (const engine::AssetList<engine::AudioClip>* list = starsHandle_.Result())
    voices_.Play(GetWorld(), list->Share(index));
}

void StarsAudio::PlayStarSound(SoundKey sound) {
  if (const std::optional<std::size_t> entry = EntryOf(stars_, sound)) PlayStar(*entry);
}

void StarsAudio::OnDestroy() { voices_.StopAll(GetWorld()); }

}  // namespace game
