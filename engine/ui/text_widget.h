#pragma once
// A text on the interface. It holds what the text looks like; the glyphs are laid
// out and drawn elsewhere, from these properties and the rect transform. Every
// change of these properties counts up LayoutRevision, so a drawer can keep its
// glyphs until the next change (the rectangle's size is the drawer's to compare).

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/anim/animated_property.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text/text_style.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

class TextWidget final : public TextLabel, public Graphic, public AnimatedPropertySource {
 public:
  static constexpr float kDefaultFontSize = 48.0f;
  // A text that does not fit its rectangle shrinks down to this size, or to its
  // own size where that is smaller; only then does it run over.
  static constexpr float kLeastFontSize = 40.0f;

  TextWidget() = default;
  explicit TextWidget(std::string text) : TextLabel(std::move(text)) {}

  void SetText(std::string text) override;

  // Pixels of the canvas; a size that is not positive is logged and the old kept.
  [[nodiscard]] float FontSize() const { return fontSize_; }
  void SetFontSize(float size);
  [[nodiscard]] float LeastFontSize() const { return std::min(kLeastFontSize, fontSize_); }
  [[nodiscard]] HorizontalAlignment Horizontal() const { return horizontal_; }
  [[nodiscard]] VerticalAlignment Vertical() const { return vertical_; }
  void SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical);
  // Off: lines break only at "\n" and run past the rectangle's sides.
  [[nodiscard]] bool Wrap() const { return wrap_; }
  void SetWrap(bool on);
  // A multiple of the font's own line height; 1 is as the font sets it.
  [[nodiscard]] float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);

  // An outline of alpha 0 (the default) is not drawn.
  [[nodiscard]] Color OutlineColor() const { return outlineColor_; }
  void SetOutlineColor(Color color) { outlineColor_ = color; }
  [[nodiscard]] bool HasOutline() const { return outlineColor_.a > 0.0f; }
  // Canvas pixels around each glyph.
  [[nodiscard]] float OutlineWidth() const { return outlineWidth_; }
  void SetOutlineWidth(float width) { outlineWidth_ = width < 0.0f ? 0.0f : width; }
  [[nodiscard]] bool HasGradient() const { return hasGradient_; }
  [[nodiscard]] const CornerGradient& Gradient() const { return gradient_; }
  void SetGradient(const CornerGradient& gradient) {
    gradient_ = gradient;
    hasGradient_ = true;
  }
  void ClearGradient() { hasGradient_ = false; }

  [[nodiscard]] std::uint64_t LayoutRevision() const { return revision_; }

  // How the text is set in `font`, as drawn (its drawn colour, outline and gradient).
  [[nodiscard]] TextStyle Style(std::shared_ptr<const Font> font) const;

  Component& AsComponent() override { return *this; }
  const Component& AsComponent() const override { return *this; }

  // "color" (r, g, b, a).
  void ListAnimatedProperties(AnimatedPropertyList& list) const override;

 private:
  float fontSize_ = kDefaultFontSize;
  HorizontalAlignment horizontal_ = HorizontalAlignment::Center;
  VerticalAlignment vertical_ = VerticalAlignment::Middle;
  bool wrap_ = true;
  float lineSpacing_ = 1.0f;
  Color outlineColor_ = Color::Clear();
  float outlineWidth_ = 3.0f;
  CornerGradient gradient_;
  bool hasGradient_ = false;
  std::uint64_t revision_ = 0;
};

}  // namespace engine
