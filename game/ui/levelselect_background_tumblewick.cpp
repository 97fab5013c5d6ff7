/*
 * Slides each cloud layer from x 0 to its target x, keeping the y it was placed at. OnStart gives
 * every layer its own Loop, and OnUpdate advances each against the world clock, so the three drift
 * independently.
 */
#include "game/ui/levelselect_background_tumblewick.h"

#include <algorithm>

#include "engine/scene/world.h"

namespace game {

void LevelselectBackgroundTumblewick::OnStart() {
  const double now = GetWorld().Clock().Time();
  const auto begin = [&](engine::Ref<engine::RectTransform> layer, float period, float x) {
    Loop loop;
    loop.layer = layer;
    loop.period = period;
    const float y = layer ? layer->AnchoredPosition().y : 0.0f;
    loop.from = {0.0f, y};
    loop.to = {x, y};
    loop.startTime = now;
    if (layer) layer->SetAnchoredPosition(loop.from);
    return loop;
  };
  loops_ = {begin(cloudsFront, kFrontPeriod, targetXFront),
            begin(cloudsMid, kMidPeriod, targetXMidAndBack),
            begin(cloudsBack, kBackPeriod, targetXMidAndBack)};
}

void LevelselectBackgroundTumblewick::OnUpdate() {
  const double now = GetWorld().Clock().Time();
  for (Loop& loop : loops_) Advance(loop, now);
}

void LevelselectBackgroundTumblewick::Advance(Loop& loop, double now) const {
  if (!loop.layer) return;
  if (now - loop.startTime >= loop.period) {
    loop.layer->SetAnchoredPosition(loop.to);
    loop.startTime = now;
  }
  // The subtraction stays in double and only the fraction becomes a float. With the default curve
  // and target, 45 seconds into the 90-second loop give 0.5 and x = -350.
  const float elapsed = static_cast<float>((now - loop.startTime) / loop.period);
  const float c = std::clamp(curve.Evaluate(std::clamp(elapsed, 0.0f, 1.0f)), 0.0f, 1.0f);
  loop.layer->SetAnchoredPosition(loop.from + (loop.to - loop.from) * c);
}

}  // namespace game
