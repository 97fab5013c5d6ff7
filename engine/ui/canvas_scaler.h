#pragma once
// Scales a canvas with the screen: a layout made for a reference resolution
// keeps its proportions on any screen. The scale factor is a blend, in log
// space, of the width's and the height's ratios: match 0 follows the width, 1
// the height, 0.5 lies geometrically between the two.

#include "engine/scene/component.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

class CanvasScaler final : public Component {
 public:
  static constexpr Vector2 kDefaultReferenceResolution{1920.0f, 1080.0f};

  [[nodiscard]] Vector2 ReferenceResolution() const { return referenceResolution_; }
  // A size that is not positive both ways is logged and the old one kept.
  void SetReferenceResolution(Vector2 resolution);
  [[nodiscard]] float MatchWidthOrHeight() const { return match_; }
  // Kept within 0..1; a value outside (or not a number) is logged and clamped.
  void SetMatchWidthOrHeight(float match);

  // The factor for a screen of this many pixels.
  [[nodiscard]] float ScaleFactorFor(Vector2 screenPixels) const;

 private:
  Vector2 referenceResolution_ = kDefaultReferenceResolution;
  float match_ = 0.0f;
};

}  // namespace engine
