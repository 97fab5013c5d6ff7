/*
 * Measures how well a text stands out: colours are made linear, weighted into a luminance and
 * compared as a ratio, and TextContrast picks which colours to compare.
 */
#include "tests/support/contrast.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/text_widget.h"

namespace testing_support {
namespace {

double Linear(float channel) {
  const double c = channel;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// A white tint leaves the colour as it is.
engine::Color Tinted(engine::Color color, engine::Color tint) {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

}  // namespace

double RelativeLuminance(engine::Color color) {
  return 0.2126 * Linear(color.r) + 0.7152 * Linear(color.g) + 0.0722 * Linear(color.b);
}

double ContrastRatio(engine::Color a, engine::Color b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  // Lighter over darker, so the order of the arguments does not matter; white on black gives 1.05
  // / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double TextContrast(const engine::TextWidget& text, engine::Color ground) {
  // An outline of 6 units is 2.4 pixels and counts; one of 4 is 1.6 and does not.
  const bool outlineCounts =
      text.HasOutline() && text.OutlineWidth() * kSmallestScreenScale >= kLeastOutlinePixels;
  const engine::Color behind = outlineCounts ? text.OutlineColor() : ground;
  const engine::Color tint = text.GetColor();
  if (!text.HasGradient()) return ContrastRatio(tint, behind);
  // A gradient's corners tinted by the colour; the one that reads worst.
  const engine::CornerGradient& g = text.Gradient();
  double least = ContrastRatio(Tinted(g.topLeft, tint), behind);
  for (const engine::Color corner : {g.topRight, g.bottomLeft, g.bottomRight})
    least = std::min(least, ContrastRatio(Tinted(corner, tint), behind));
  return least;
}

}  // namespace testing_support
