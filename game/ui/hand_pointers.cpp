/*
 * Gives the buttons under a root a hand cursor and later swaps in the loaded picture. AddTo
 * collects the buttons once and remembers their cursors, so a button added afterwards is not
 * covered. OnStart begins the load, and HandLoaded converts the sprite once and shares that one
 * image among the cursors.
 */
#include "game/ui/hand_pointers.h"

#include <memory>
#include <string>

#include "engine/assets/asset_system.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"

namespace game {
namespace {

// The pointer takes straight alpha; a sprite's pixels come premultiplied.
std::shared_ptr<const engine::RgbaImage> Unpremultiplied(const engine::SpriteAsset& sprite) {
  auto image = std::make_shared<engine::RgbaImage>();
  image->width = sprite.width;
  image->height = sprite.height;
  image->pixels = sprite.pixels;
  for (std::size_t i = 0; i + 3 < image->pixels.size(); i += 4) {
    const unsigned alpha = image->pixels[i + 3];
    // Alpha 0 would divide by zero, and at 255 both forms are the same.
    if (alpha == 0 || alpha == 255) continue;
    for (std::size_t c = 0; c < 3; ++c) {
      // Adding half of alpha rounds to the nearest value: 64 at alpha 128 gives (16320 + 64) / 128
      // = 128. A colour above its alpha would pass 255, hence the cap below.
      const unsigned value = (image->pixels[i + c] * 255u + alpha / 2u) / alpha;
      image->pixels[i + c] = static_cast<std::uint8_t>(value > 255u ? 255u : value);
    }
  }
  return image;
}

}  // namespace

HandPointers& HandPointers::AddTo(engine::GameObject& root) {
  std::vector<engine::Button*> buttons;
  // Inactive objects are included, so that buttons in a panel still closed get their cursor too.
  root.CollectComponentsInChildren(buttons, /*includeInactive=*/true);
  auto& pointers = root.AddComponent<HandPointers>();
  for (engine::Button* button : buttons) {
    engine::GameObject& owner = button->Owner();
    CustomCursor* cursor = owner.GetComponent<CustomCursor>();
    if (!cursor) cursor = &owner.AddComponent<CustomCursor>();
    pointers.cursors_.emplace_back(*cursor);
  }
  return pointers;
}

void HandPointers::OnStart() {
  handOperation_ =
      Own(GetWorld().Assets().Load<engine::SpriteAsset>(engine::AssetRef(std::string(kHandKey))));
  completion_ = handOperation_.OnCompleted(
      [this](const engine::LoadHandle<engine::SpriteAsset>& done) { HandLoaded(done); });
}

void HandPointers::HandLoaded(const engine::LoadHandle<engine::SpriteAsset>& operation) {
  if (operation.Status() != engine::LoadStatus::Succeeded || !operation.Result()) {
    engine::Log::Warning("The hand pointer's picture did not load; " + Owner().Name() +
                         " keeps the painted hand.");
    return;
  }
  const std::shared_ptr<const engine::RgbaImage> hand = Unpremultiplied(*operation.Result());
  for (const engine::Ref<CustomCursor>& cursor : cursors_) {
    // A cursor may have gone while the picture was loading; its reference then gives null and is
    // passed over.
    if (CustomCursor* live = cursor.Get()) live->SetTexture(hand, kHotSpot);
  }
}

}  // namespace game
