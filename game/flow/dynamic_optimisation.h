#pragma once
// The app's frame pacing, set once for the whole run: the loop aims at 30 frames
// a second and draws every second one, so the picture changes about 15 times a
// second and a tablet's battery lasts. It lives across scene switches.

#include "engine/scene/component.h"

namespace game {

class DynamicOptimisation final : public engine::Component {
 public:
  static constexpr int kTargetFrameRate = 30;
  static constexpr int kRenderFrameInterval = 2;

 protected:
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace game
