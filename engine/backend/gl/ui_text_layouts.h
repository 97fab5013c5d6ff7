#pragma once
// The drawer's layouts of the interface's texts, kept from frame to frame. A
// text is laid out again only when what places its glyphs changes: its layout
// revision (text, font size, alignment, wrapping, line spacing), its rectangle's
// size, the scale, the font or the outline's width. A change of colour alone (a
// button's tint, a colour animation) repaints the kept quads. A text that was
// not drawn in a frame loses its layout at the next frame's start, so the store
// holds what is on the screen and no more. A text that does not fit its box
// even at its least size is warned of once, by its widget path.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/math.h"
#include "engine/ui/text/text_layouter.h"
#include "engine/ui/text/text_style.h"

namespace engine {

class TextWidget;

class UiTextLayouts {
 public:
  // The layouts' glyphs live in this layouter's atlases, so it outlives them.
  explicit UiTextLayouts(TextLayouter& layouter) : layouter_(layouter) {}

  // Forgets the texts that were not drawn since the last call.
  void BeginFrame();
  // The widget's glyphs for `style` in a rectangle of `size` at `scale` pixels
  // per canvas unit.
  const TextLayoutResult& LayoutOf(const TextWidget& widget, const TextStyle& style, Vector2 size,
                                   float scale);

  // Layouts made so far, for benchmarks and tests.
  [[nodiscard]] std::size_t LayoutsMade() const { return layoutsMade_; }
  [[nodiscard]] std::size_t Kept() const { return entries_.size(); }

 private:
  struct Placement {
    std::uint64_t revision = 0;
    const Font* font = nullptr;
    Vector2 size;
    float scale = 0.0f;
    float outlineWidth = 0.0f;
    bool operator==(const Placement&) const = default;
  };
  struct Paint {
    Color color;
    std::optional<CornerGradient> gradient;
    Color outlineColor;
    bool operator==(const Paint&) const = default;
  };
  struct Entry {
    Placement placement;
    Paint paint;
    TextLayoutResult layout;
    std::uint64_t frame = 0;
  };

  void ReportOverflow(const TextWidget& widget, const TextLayoutResult& layout);

  TextLayouter& layouter_;
  // By the widget's object id (slot and generation), so a widget made where a
  // freed one was never finds the freed one's glyphs.
  std::unordered_map<std::uint64_t, Entry> entries_;
  std::unordered_set<std::uint64_t> overflowing_;  // the widgets warned of
  std::uint64_t frame_ = 0;
  std::size_t layoutsMade_ = 0;
};

}  // namespace engine
