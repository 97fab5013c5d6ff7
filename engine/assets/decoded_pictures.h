#pragma once
// The sprites of one asset system that are loaded now, by key, for whoever draws
// them. It holds them weakly: a sprite lives as long as a load handle holds it,
// so a drawer that finds a key gone frees its texture too, and a large picture
// costs memory only while its screen is there.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/sprite_asset.h"

namespace engine {

class DecodedPictures {
 public:
  // The newest load of a key wins: it is what the key's widgets were given last.
  void Publish(const std::shared_ptr<const SpriteAsset>& sprite);
  // The loaded sprite of a key, or null when none is held any more.
  [[nodiscard]] std::shared_ptr<const SpriteAsset> Find(std::string_view key) const;

 private:
  std::map<std::string, std::weak_ptr<const SpriteAsset>, std::less<>> sprites_;
};

}  // namespace engine
