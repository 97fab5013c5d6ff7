#pragma once
// Sounds load as clips: `Assets().Load<AudioClip>(ref)` for a key of kind "sound".
// The file is decoded on the load worker, so the handle completes with samples
// ready to play.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_system.h"
#include "engine/audio/audio_clip.h"

namespace engine {

template <>
struct AssetTraits<AudioClip> {
  static constexpr std::string_view kWhat = "a sound";
  static bool Accepts(AssetKind kind) { return kind == AssetKind::Sound; }
  // On the load worker: the samples, 48 kHz interleaved stereo.
  static std::shared_ptr<const void> Decode(std::string_view key, std::string_view bytes,
                                            std::string& error);
  static constexpr AssetDecoder kDecode = &Decode;
  // On the main thread: a clip named by its key over the samples, which the
  // other loads that shared the read share too.
  static std::shared_ptr<const AudioClip> Make(detail::LoadedItem& item) {
    return std::make_shared<const AudioClip>(
        item.key, std::static_pointer_cast<const std::vector<float>>(item.decoded));
  }
};

}  // namespace engine
