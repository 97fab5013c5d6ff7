#pragma once
// Sizes its canvas so that the whole layout is on screen at every shape. A wide
// screen sees at least the loading screen's picture, 1920x1080 (the picture is
// 16:9 at the canvas's height), and more on either side or above and below; an
// upright screen keeps its width at 1080 and at least 1440 of height, the 3:4
// tablet, and is taller on a phone. The layouts anchor to the canvas's edges, so
// the spare room lies at the edges and never cuts a panel.

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace game::widgets {

class CustomCanvasSizer final : public engine::Component {
 public:
  static constexpr engine::Vector2 kWideReference{1920.0f, 1080.0f};
  static constexpr engine::Vector2 kUprightReference{1080.0f, 1440.0f};

  // Not read: the canvas sizes the same in every build.
  float standaloneScale = 1.0f;

 protected:
  // At creation, so the canvas has its size before anything lays out on it.
  void OnCreate() override;
};

}  // namespace game::widgets
