#pragma once
// The hand pointer over every button of a canvas, put on in one pass once the
// canvas is built. The hand's picture streams in with the canvas; until it has
// arrived, or if it fails, the buttons show the hand the engine paints.

#include <vector>

#include "engine/assets/load_handle.h"
#include "engine/assets/sprite_asset.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include "game/ui/custom_cursor.h"

namespace engine {
class GameObject;
}

namespace game {

class HandPointers final : public engine::Component {
 public:
  // The catalog key of the hand's picture, and the pixel of it that clicks: the
  // tip of the pointing finger.
  static constexpr const char* kHandKey = "Pictures/Icons/Hand";
  static constexpr engine::Vector2 kHotSpot{11.0f, 1.0f};

  // A CustomCursor on every button under the root (and on the root's own), and
  // this component on the root to give them the hand's picture.
  static HandPointers& AddTo(engine::GameObject& root);

  [[nodiscard]] const std::vector<engine::Ref<CustomCursor>>& Cursors() const { return cursors_; }

 protected:
  void OnStart() override;

 private:
  void HandLoaded(const engine::LoadHandle<engine::SpriteAsset>& operation);

  std::vector<engine::Ref<CustomCursor>> cursors_;
  engine::LoadHandle<engine::SpriteAsset> handOperation_;
  engine::ScopedConnection completion_;
};

}  // namespace game
