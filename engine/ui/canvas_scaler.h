#pragma once
// Scales a canvas with the screen: a layout made for a reference resolution
// keeps its proportions on any screen. The scale factor is a blend, in log
// space, of the width's and the height's ratios: match 0 follows the width, 1
// the height, 0.5 lies geometrically between the two. In expand mode the
// canvas grows instead, so that the whole reference rectangle is always on
// screen: the smaller of the two ratios scales it. An upright screen (narrower
// than high) may have a reference of its own.

#include <optional>

#include "engine/scene/component.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

class CanvasScaler final : public Component {
 public:
  static constexpr Vector2 kDefaultReferenceResolution{1920.0f, 1080.0f};

  [[nodiscard]] Vector2 ReferenceResolution() const { return referenceResolution_; }
  // A size that is not positive both ways is logged and the old one kept.
  void SetReferenceResolution(Vector2 resolution);
  [[nodiscard]] float MatchWidthOrHeight() const { return match_; }
  // Kept within 0..1; a value outside (or not a number) is logged and clamped.
  void SetMatchWidthOrHeight(float match);

  [[nodiscard]] ScreenMatchMode Mode() const { return mode_; }
  void SetMode(ScreenMatchMode mode) { mode_ = mode; }
  // The reference used while the screen is narrower than it is high; none (the
  // default) keeps the one reference for every shape. Checked as the other.
  void SetUprightReferenceResolution(Vector2 resolution);
  // The reference for a screen of this many pixels.
  [[nodiscard]] Vector2 ReferenceFor(Vector2 screenPixels) const;

  // The factor for a screen of this many pixels.
  [[nodiscard]] float ScaleFactorFor(Vector2 screenPixels) const;

 private:
  [[nodiscard]] bool Acceptable(Vector2 resolution) const;

  Vector2 referenceResolution_ = kDefaultReferenceResolution;
  std::optional<Vector2> uprightReference_;
  ScreenMatchMode mode_ = ScreenMatchMode::MatchWidthOrHeight;
  float match_ = 0.0f;
};

}  // namespace engine
