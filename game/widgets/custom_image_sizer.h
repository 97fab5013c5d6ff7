#pragma once
// Sizes a picture to the screen's shape once, when its object starts: a 16:9
// picture fills its parent's height, or, stretched horizontally, its width on a
// wide screen. Screen classes follow the main camera's aspect and the shared
// thresholds (1.6 and 1.9).
//
// A picture given a part to keep is sized another way, and again whenever its
// parent's size changes (a turn of the screen): it keeps its own 1920x1080 size
// and is scaled to cover its parent, but never so far that the kept part is cut.
// Where that leaves the parent's edges uncovered (an upright screen), they show
// what lies behind the picture, which the screens colour as the picture's edges.

#include <optional>

#include "engine/scene/component.h"
#include "engine/ui/ui_geometry.h"

namespace game {

class CustomImageSizer final : public engine::Component {
 public:
  static constexpr float kPictureAspect = 16.0f / 9.0f;
  static constexpr float kMidScreenHeight = 1200.0f;
  static constexpr engine::Vector2 kPictureSize{1920.0f, 1080.0f};

  bool stretchHorizontal = false;
  // The part of the picture that stays whole, in its own pixels from its bottom
  // left (y up); the crop centres on it as far as covering allows.
  std::optional<engine::Rect> keep;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void FitToReference();
  void Cover(engine::Vector2 parent);

  engine::Vector2 coveredParent_{};
};

}  // namespace game
