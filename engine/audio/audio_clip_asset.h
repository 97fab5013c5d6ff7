#pragma once
// Sounds load as clips: `Assets().Load<AudioClip>(ref)` for a key of kind "sound".
// The file is decoded on the load worker, so the handle completes with samples
// ready to play.

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/asset_system.h"
#include "engine/audio/audio_clip.h"

namespace engine {

template <>
struct AssetTraits<AudioClip> {
  static constexpr std::string_view kWhat = "a sound";
  static bool Accepts(AssetKind kind) { return kind == AssetKind::Sound; }
  static std::shared_ptr<const DecodedAsset> Decode(std::string_view key, std::string_view bytes,
                                                    std::string& error);
  static std::shared_ptr<const AudioClip> Make(detail::LoadedItem& item) {
    return std::static_pointer_cast<const AudioClip>(std::move(item.decoded));
  }
};

}  // namespace engine
