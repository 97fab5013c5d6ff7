/*
 * Keeps one layout per text widget and chooses on each LayoutOf call between a new layout, a
 * repaint and plain reuse; the frame stamp set there tells BeginFrame which entries to keep.
 */
#include "engine/backend/gl/ui_text_layouts.h"

#include <iterator>

#include "engine/ui/text_widget.h"

namespace engine {
namespace {

std::uint64_t KeyOf(const TextWidget& widget) {
  const RefId id = widget.Id();
  // Generation 2 at index 5 gives 0x200000005.
  return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
}

}  // namespace

void UiTextLayouts::BeginFrame() {
  for (auto entry = entries_.begin(); entry != entries_.end();) {
    // Compared before frame_ moves on, so entries stamped since the last call stay.
    entry = entry->second.frame == frame_ ? std::next(entry) : entries_.erase(entry);
  }
  ++frame_;
}

const TextLayoutResult& UiTextLayouts::LayoutOf(const TextWidget& widget, const TextStyle& style,
                                                Vector2 size, float scale) {
  const Placement placement{widget.LayoutRevision(), style.font.get(), size, scale,
                            style.outlineWidth};
  const Paint paint{style.color, style.gradient, style.outlineColor};
  const auto [found, added] = entries_.try_emplace(KeyOf(widget));
  Entry& entry = found->second;
  entry.frame = frame_;
  // A new layout is made with the current colours, so paint is stored along with it.
  if (added || !(entry.placement == placement)) {
    entry.layout = layouter_.Layout(style, widget.Text(), size.x, size.y, scale);
    entry.placement = placement;
    entry.paint = paint;
    ++layoutsMade_;
  } else if (!(entry.paint == paint)) {
    PaintGlyphQuads(style, size.x, size.y, entry.layout);
    entry.paint = paint;
  }
  return entry.layout;
}

}  // namespace engine
