/*
 * Turns a screen size in pixels into the scale factor of a canvas. The setters refuse or clamp bad
 * values before storing them, so ScaleFactorFor can divide by the reference and blend by the match
 * without checks of its own.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace engine {

bool CanvasScaler::Acceptable(Vector2 resolution) const {
  if (resolution.x > 0.0f && resolution.y > 0.0f && std::isfinite(resolution.x) &&
      std::isfinite(resolution.y)) {
    return true;
  }
  Log::Warning("Canvas scaler on '" + Owner().Name() + "': a reference resolution of " +
               std::to_string(resolution.x) + "x" + std::to_string(resolution.y) +
               " is not positive; the old one stays.");
  return false;
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
  if (Acceptable(resolution)) referenceResolution_ = resolution;
}

void CanvasScaler::SetUprightReferenceResolution(Vector2 resolution) {
  if (Acceptable(resolution)) uprightReference_ = resolution;
}

Vector2 CanvasScaler::ReferenceFor(Vector2 screenPixels) const {
  const bool upright = screenPixels.x < screenPixels.y;
  return upright && uprightReference_ ? *uprightReference_ : referenceResolution_;
}

// NaN becomes 0 and is logged too, since NaN compares unequal to everything.
void CanvasScaler::SetMatchWidthOrHeight(float match) {
  const float kept = std::isnan(match) ? 0.0f : Clamp01(match);
  if (kept != match) {
    Log::Warning("Canvas scaler on '" + Owner().Name() + "': match " + std::to_string(match) +
                 " is outside 0..1; " + std::to_string(kept) + " is used.");
  }
  match_ = kept;
}

// In log space, so that a screen twice as wide and half as high as the
// reference keeps a scale of 1 at match 0.5, where a plain average would grow it.
float CanvasScaler::ScaleFactorFor(Vector2 screenPixels) const {
  // Written as negations so that a NaN size also gives 1; a zero size would send log2 to minus
  // infinity.
  if (!(screenPixels.x > 0.0f) || !(screenPixels.y > 0.0f)) return 1.0f;
  const Vector2 reference = ReferenceFor(screenPixels);
  const float widthRatio = screenPixels.x / reference.x;
  const float heightRatio = screenPixels.y / reference.y;
  if (mode_ == ScreenMatchMode::Expand) return std::min(widthRatio, heightRatio);
  // A 3840x1080 screen against 1920x1080 has ratios 2 and 1; match 0.5 blends their logs 1 and 0
  // to 0.5, a factor of about 1.41, where Expand gives 1.
  return std::exp2(Lerp(std::log2(widthRatio), std::log2(heightRatio), match_));
}

}  // namespace engine
