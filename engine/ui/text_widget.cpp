/*
 * Stores a text's properties and counts the changes to them: each setter here returns early when
 * the new value equals the old, and otherwise keeps it and raises the revision once. Style copies
 * the current fields, with the font it is given, into the TextStyle that a layouter reads.
 */
#include "engine/ui/text_widget.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace engine {

void TextWidget::SetText(std::string text) {
  if (text == Text()) return;
  TextLabel::SetText(std::move(text));
  ++revision_;
}

void TextWidget::SetFontSize(float size) {
  // Negating size > 0 refuses NaN too, as NaN compares false with everything; the second test
  // stops infinity.
  if (!(size > 0.0f) || !std::isfinite(size)) {
    Log::Warning("Text '" + Owner().Name() + "': a font size of " + std::to_string(size) +
                 " is not positive; it stays " + std::to_string(fontSize_) + ".");
    return;
  }
  if (size == fontSize_) return;
  fontSize_ = size;
  ++revision_;
}

void TextWidget::SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical) {
  if (horizontal == horizontal_ && vertical == vertical_) return;
  horizontal_ = horizontal;
  vertical_ = vertical;
  ++revision_;
}

void TextWidget::SetWrap(bool on) {
  if (on == wrap_) return;
  wrap_ = on;
  ++revision_;
}

void TextWidget::SetLineSpacing(float spacing) {
  if (!std::isfinite(spacing) || spacing <= 0.0f) {
    Log::Warning("Text '" + Owner().Name() + "': a line spacing of " + std::to_string(spacing) +
                 " is not positive; it stays " + std::to_string(lineSpacing_) + ".");
    return;
  }
  if (spacing == lineSpacing_) return;
  lineSpacing_ = spacing;
  ++revision_;
}

TextStyle TextWidget::Style(std::shared_ptr<const Font> font) const {
  TextStyle style;
  style.font = std::move(font);
  style.fontSize = fontSize_;
  // At a size of 48 this is 40, so the text may shrink; at 30 it is 30, which leaves no room to.
  style.leastFontSize = LeastFontSize();
  style.horizontal = horizontal_;
  style.vertical = vertical_;
  style.wrap = wrap_;
  style.lineSpacing = lineSpacing_;
  style.color = DrawnColor();
  if (hasGradient_) style.gradient = gradient_;
  // Without a visible outline the style keeps its own width of 0, although outlineWidth_ starts at
  // 3.
  if (HasOutline()) {
    style.outlineWidth = outlineWidth_;
    style.outlineColor = outlineColor_;
  }
  return style;
}

void TextWidget::ListAnimatedProperties(AnimatedPropertyList& list) const {
  list.AddColor<TextWidget>("color", &TextWidget::GetColor, &TextWidget::SetColor);
}

}  // namespace engine
