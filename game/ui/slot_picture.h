#pragma once
// The picture on a save slot's card: the loading picture, small, of the furthest
// difficulty the slot has reached, so a child who cannot read yet finds their own
// game by the place it is played in. A difficulty's picture streams in when a
// card first asks for it (not before the title can be played, where every file
// counts in the browser), and the card shows nothing until it is in, never an
// empty box; an empty slot shows none.

#include <array>

#include "engine/assets/asset_ref.h"
#include "engine/assets/load_handle.h"
#include "engine/assets/sprite_asset.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"

#include "game/state/difficulties.h"

namespace game {

class SlotPicture final : public engine::Component {
 public:
  // "Pictures/Loading/Small/" followed by the difficulty's index.
  [[nodiscard]] static engine::AssetRef PictureOf(int difficulty);

  // The picture of `difficulty`, or none for one outside the table (an empty slot).
  void Show(int difficulty);
  [[nodiscard]] int Shown() const { return shown_; }

 protected:
  void OnCreate() override;

 private:
  void Request(int difficulty);
  void Apply();

  engine::Ref<engine::Image> image_;
  std::array<engine::LoadHandle<engine::SpriteAsset>, kDifficultyCount> pictures_{};
  std::array<engine::ScopedConnection, kDifficultyCount> completions_{};
  int shown_ = -1;
};

}  // namespace game
