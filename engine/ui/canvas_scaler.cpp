#include "engine/ui/canvas_scaler.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace engine {

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
  if (!(resolution.x > 0.0f) || !(resolution.y > 0.0f) || !std::isfinite(resolution.x) ||
      !std::isfinite(resolution.y)) {
    Log::Warning("Canvas scaler on '" + Owner().Name() + "': a reference resolution of " +
                 std::to_string(resolution.x) + "x" + std::to_string(resolution.y) +
                 " is not positive; it stays " + std::to_string(referenceResolution_.x) + "x" +
                 std::to_string(referenceResolution_.y) + ".");
    return;
  }
  referenceResolution_ = resolution;
}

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
  if (!(screenPixels.x > 0.0f) || !(screenPixels.y > 0.0f)) return 1.0f;
  const float logWidth = std::log2(screenPixels.x / referenceResolution_.x);
  const float logHeight = std::log2(screenPixels.y / referenceResolution_.y);
  return std::exp2(Lerp(logWidth, logHeight, match_));
}

}  // namespace engine
