#pragma once
// Streams an interface image's picture in when the image starts, shows it when it
// has arrived and lets it go when the image is destroyed, so that a large picture
// occupies memory only while its screen exists. A picture that fails to load is
// logged with the object's name, and the image keeps what it had.

#include "engine/assets/asset_ref.h"
#include "engine/assets/load_handle.h"
#include "engine/assets/sprite_asset.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace game {

class StreamedTextures final : public engine::Component {
 public:
  StreamedTextures() = default;
  explicit StreamedTextures(engine::AssetRef picture) : sprite(std::move(picture)) {}

  // The whole of a loaded picture as a sprite an image can show: it names its
  // texture by the asset key, which is how the drawer finds the decoded pixels.
  [[nodiscard]] static engine::Sprite SpriteOf(const engine::SpriteAsset& asset);

  [[nodiscard]] bool IsReady() const { return isReady; }
  [[nodiscard]] const engine::LoadHandle<engine::SpriteAsset>& SpriteOperation() const {
    return spriteOperation;
  }

  // The picture to show; configuration.
  engine::AssetRef sprite;

 protected:
  void OnStart() override;

 private:
  void SpriteLoaded(const engine::LoadHandle<engine::SpriteAsset>& operation);

  engine::Ref<engine::Image> image;
  // Owned (Own), so it is released when the component is destroyed, done or not;
  // the image only borrows the picture.
  engine::LoadHandle<engine::SpriteAsset> spriteOperation;
  bool isReady = false;
  engine::ScopedConnection completion_;
};

}  // namespace game
