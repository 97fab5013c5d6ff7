/*
 * Loads the small difficulty pictures on demand and keeps the card's image in step with the chosen
 * one. Show records the choice, Request starts a load unless that difficulty already has a handle,
 * and Apply draws what is ready. A finished load calls Apply too, so a late picture appears
 * without a second Show.
 */
#include "game/ui/slot_picture.h"

#include <string>

#include "engine/assets/asset_system.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

#include "game/widgets/streamed_textures.h"

namespace game {

engine::AssetRef SlotPicture::PictureOf(int difficulty) {
  return engine::AssetRef("Pictures/Loading/Small/" + std::to_string(difficulty));
}

void SlotPicture::OnCreate() {
  image_ = GetComponent<engine::Image>();
  if (engine::Image* image = image_.Get()) image->SetEnabled(false);
}

void SlotPicture::Request(int difficulty) {
  const auto index = static_cast<std::size_t>(difficulty);
  if (pictures_[index].IsValid()) return;
  pictures_[index] = Own(GetWorld().Assets().Load<engine::SpriteAsset>(PictureOf(difficulty)));
  completions_[index] = pictures_[index].OnCompleted(
      [this, difficulty](const engine::LoadHandle<engine::SpriteAsset>& done) {
        if (done.Status() != engine::LoadStatus::Succeeded)
          engine::Log::Warning("The small picture of difficulty " + std::to_string(difficulty) +
                               " did not load; " + Owner().Name() + " shows none for it.");
        // Draws the difficulty chosen now, not the one just loaded: if 2 arrives after the choice
        // moved to 3, picture 3 decides what shows.
        Apply();
      });
}

void SlotPicture::Show(int difficulty) {
  shown_ = difficulty >= 0 && difficulty < kDifficultyCount ? difficulty : -1;
  if (shown_ >= 0) Request(shown_);
  Apply();
}

void SlotPicture::Apply() {
  engine::Image* image = image_.Get();
  if (!image) return;
  const engine::SpriteAsset* picture =
      shown_ < 0 ? nullptr : pictures_[static_cast<std::size_t>(shown_)].Result();
  image->SetEnabled(picture != nullptr);
  if (picture) image->SetSprite(StreamedTextures::SpriteOf(*picture));
}

}  // namespace game
