#pragma once
// The story transition's shape: a cover in the story's cream around a round
// opening, scaled about its focus, the opening's centre. Enlarged fifteenfold the
// opening holds the whole screen, wide or upright, and nothing of the cover shows;
// shrunk to a tenth the opening is a speck and the cover fills the screen. So the
// shrink closes the screen onto the focus and the enlargement opens it from there.
// The opening's picture draws its round ink edge; four plain panels around the
// picture reach past the screen's corners at a tenth.

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class TransitionShape final : public engine::Component {
 public:
  static constexpr float kEnlarged = 15.0f;
  static constexpr float kShrunk = 0.1f;
  // The opening's share of its picture's width; the rest is the ink edge and cover.
  static constexpr float kOpeningShare = 480.0f / 512.0f;
  // How far each panel reaches out from the picture, in picture widths: at a tenth
  // the picture is 1/150 of the screen's diagonal across, which 75 of them span.
  static constexpr float kPanelReach = 80.0f;
  // Enlarged, the opening's rim lies this much farther out than the farthest
  // corner, so that not one pixel of its soft edge is left in a corner.
  static constexpr float kRimMargin = 1.02f;

  // The opening's diameter at the shape's present scale, in its parent's units.
  [[nodiscard]] float OpeningDiameter() const;
  // Sizes the picture to the parent's rectangle: enlarged, the opening's rim lies
  // just past the rectangle's farthest corner from the focus.
  void FitToParent();

  // Designer data: the opening's picture, shown once it has arrived (until then the
  // opening is a plain square hole rather than a cover over the screen).
  engine::Ref<engine::Image> opening;
  engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};

 protected:
  void OnLateUpdate() override;
};

// The shape under `overlay`, enlarged, focused on the middle, in `color`.
engine::RectTransform& BuildTransitionShape(engine::GameObject& overlay, engine::Color color);

}  // namespace game
