/*
 * Loads a picture by its asset reference and hands it to the image on the same object. OnStart
 * finds the image and starts the load; SpriteLoaded finishes the work when the load completes,
 * whether it succeeded or not.
 */
#include "game/widgets/streamed_textures.h"

#include "engine/assets/asset_system.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace game {

engine::Sprite StreamedTextures::SpriteOf(const engine::SpriteAsset& asset) {
  engine::Sprite shown;
  shown.textureKey = asset.key;
  shown.pixelSize = {static_cast<float>(asset.width), static_cast<float>(asset.height)};
  return shown;
}

void StreamedTextures::OnStart() {
  image = GetComponent<engine::Image>();
  if (!image) {
    engine::Log::Error("StreamedTextures on " + Owner().Name() +
                       " has no image beside it; its picture is not loaded.");
    return;
  }
  spriteOperation = Own(GetWorld().Assets().Load<engine::SpriteAsset>(sprite));
  // The callback captures this, so its connection is kept in a member rather than left to outlive
  // the component.
  completion_ = spriteOperation.OnCompleted(
      [this](const engine::LoadHandle<engine::SpriteAsset>& done) { SpriteLoaded(done); });
}

void StreamedTextures::SpriteLoaded(const engine::LoadHandle<engine::SpriteAsset>& operation) {
  engine::Image* shown = image.Get();
  if (operation.Status() != engine::LoadStatus::Succeeded || !operation.Result()) {
    engine::Log::Error("Sprite load failed => " + Owner().Name());
    return;
  }
  // The image may have gone on its own while the picture was on its way.
  if (!shown) return;
  shown->SetSprite(SpriteOf(*operation.Result()));
  // Stays false after a failed load or when the image has gone.
  isReady = true;
}

}  // namespace game
