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

// The colours at the four corners of every glyph.
struct ColorGradient {
  Color topLeft;
  Color topRight;
  Color bottomLeft;
  Color bottomRight;
};

struct TextStyle {
  std::shared_ptr<const Font> font;
  float fontSize = 48.0f;  // canvas units per em; `<size=N>` runs set N instead
  HorizontalAlignment horizontal = HorizontalAlignment::Left;
  VerticalAlignment vertical = VerticalAlignment::Top;
  bool wrap = true;           // break lines at spaces to stay within the width
  float lineSpacing = 1.0f;   // times each line's own height
  Color color = Color::White();
  // When set, each glyph's corners take these colours, multiplied by `color`.
  std::optional<ColorGradient> gradient;
  // An outline of this width (canvas units) behind every glyph; none at 0.
  float outlineWidth = 0.0f;
  Color outlineColor = Color::Black();
};

}  // namespace engine
