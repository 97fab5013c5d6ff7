/*
 * Decodes a sound file's bytes into one shared sample vector, handed on as a void pointer; Make
 * casts it back, so both must name the same type.
 */
#include "engine/audio/audio_clip_asset.h"

#include "engine/audio/clip_decoder.h"

namespace engine {

std::shared_ptr<const void> AssetTraits<AudioClip>::Decode(std::string_view /*key*/,
                                                           std::string_view bytes,
                                                           std::string& error) {
  std::optional<std::vector<float>> samples = DecodeClip(bytes, error);
  if (!samples) return nullptr;
  return std::make_shared<const std::vector<float>>(std::move(*samples));
}

}  // namespace engine
