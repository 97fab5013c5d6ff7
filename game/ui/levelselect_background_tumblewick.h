#pragma once
// Drifts three layers of clouds across the level select's background, each in an
// endless loop of its own length: eased from its start to its end position by the
// curve, then back to the start.

#include <array>

#include "engine/core/animation_curve.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/rect_transform.h"

namespace game {

class LevelselectBackgroundTumblewick final : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> cloudsFront;
  engine::Ref<engine::RectTransform> cloudsMid;
  engine::Ref<engine::RectTransform> cloudsBack;
  // Elapsed fraction of a loop to progress, both 0 to 1.
  engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  float targetXFront = -1100.0f;
  float targetXMidAndBack = -700.0f;

  static constexpr float kFrontPeriod = 200.0f;
  static constexpr float kMidPeriod = 90.0f;
  static constexpr float kBackPeriod = 240.0f;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  struct Loop {
    engine::Ref<engine::RectTransform> layer;
    float period = 1.0f;
    engine::Vector2 from;
    engine::Vector2 to;
    double startTime = 0.0;
  };
  void Advance(Loop& loop, double now) const;

  std::array<Loop, 3> loops_{};
};

}  // namespace game
