#pragma once
// What the puzzle shows of keyboard play: a ring around the piece the keys have
// in focus, and the first time the keys play in a run a short caption on how
// they play. It also opens the settings popup on the keys' pause (Escape).

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/ui/rect_transform.h"

namespace game {

class GridPiece;

class KeyPlayCues final : public engine::Component {
 public:
  // The ring's width on screen and its gap from the piece's outline, in pixels.
  static constexpr float kRingPixels = 6.0f;
  static constexpr float kGapPixels = 4.0f;
  // How long the caption stays up.
  static constexpr float kCaptionSeconds = 8.0f;
  // Ink: 18.9:1 on white, 3:1 and more on every board's fill.
  static constexpr engine::Color kRingColor{0.067f, 0.067f, 0.067f, 1.0f};

  // Set by the scene builder: the ring (its four sides are its children "Top",
  // "Bottom", "Left", "Right") and the caption.
  engine::Ref<engine::RectTransform> ring;
  engine::Ref<engine::GameObject> caption;

 protected:
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  void PlaceRing(const GridPiece& piece);
  void ShowCaption();

  float captionLeft_ = 0.0f;
  engine::ScopedConnection firstPlayed_;
  engine::ScopedConnection pause_;
};

}  // namespace game
