#pragma once
// How a text is set: font, size, alignment in its rectangle, wrapping, line
// spacing and colours. The Text widget fills one in and hands it to TextLayouter.

#include <memory>
#include <optional>

#include "engine/core/math.h"
#include "engine/ui/text/font.h"

namespace engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

// Colours of the four corners of the text's rectangle, blended across it and
// multiplied with the text's colour.
struct CornerGradient {
  Color topLeft = Color::White();
  Color topRight = Color::White();
  Color bottomLeft = Color::White();
  Color bottomRight = Color::White();
  bool operator==(const CornerGradient&) const = default;
};

struct TextStyle {
  std::shared_ptr<const Font> font;
  float fontSize = 48.0f;  // canvas units per em; `<size=N>` runs set N instead
  // Below fontSize: a text that does not fit its rectangle (a word wider than the
  // width, lines higher than the height) is set smaller, every run alike, down to
  // this size; only there does it run over. At 0 or above fontSize it never shrinks.
  float leastFontSize = 0.0f;
  HorizontalAlignment horizontal = HorizontalAlignment::Left;
  VerticalAlignment vertical = VerticalAlignment::Top;
  bool wrap = true;          // break lines at spaces to stay within the width
  float lineSpacing = 1.0f;  // times each line's own height
  Color color = Color::White();
  // When set, each glyph corner takes the gradient's colour at its place in the
  // rectangle (or in the text's own box along a side of the rectangle that is 0).
  std::optional<CornerGradient> gradient;
  // An outline of this width (canvas units) behind every glyph; none at 0.
  float outlineWidth = 0.0f;
  Color outlineColor = Color::Black();
};

}  // namespace engine
