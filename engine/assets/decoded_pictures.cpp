#include "engine/assets/decoded_pictures.h"

namespace engine {

void DecodedPictures::Publish(const std::shared_ptr<const SpriteAsset>& sprite) {
  if (!sprite) return;
  // Entries whose sprites have gone are dropped here, so the map stays as small
  // as what is loaded.
  std::erase_if(sprites_, [](const auto& entry) { return entry.second.expired(); });
  sprites_.insert_or_assign(sprite->key, sprite);
}

std::shared_ptr<const SpriteAsset> DecodedPictures::Find(std::string_view key) const {
  const auto it = sprites_.find(key);
  if (it == sprites_.end()) return nullptr;
  return it->second.lock();
}

}  // namespace engine
