#pragma once
// Sizes a picture to the screen's shape once, when its object starts: a 16:9
// picture fills its parent's height, or, stretched horizontally, its width on a
// wide screen. Screen classes follow the main camera's aspect and the shared
// thresholds (1.6 and 1.9).

#include "engine/scene/component.h"

namespace game {

class CustomImageSizer final : public engine::Component {
 public:
  static constexpr float kPictureAspect = 16.0f / 9.0f;
  static constexpr float kMidScreenHeight = 1200.0f;

  bool stretchHorizontal = false;

 protected:
  void OnStart() override;
};

}  // namespace game
