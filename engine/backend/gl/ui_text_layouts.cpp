/*
 * Keeps one layout per widget, stamped with the frame that last asked for it. LayoutOf compares
 * placement, then paint, to choose between a full layout, a recolour and plain reuse. BeginFrame
 * must run once before a frame's LayoutOf calls, since it sweeps by those stamps.
 */
#include "engine/backend/gl/ui_text_layouts.h"

#include <iterator>

#include "engine/core/log.h"
#include "engine/core/quoted_text.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text_widget.h"
#include "engine/ui/widget_paths.h"

namespace engine {
namespace {

std::uint64_t KeyOf(const TextWidget& widget) {
  const RefId id = widget.Id();
  // Generation 2, index 5 gives 0x200000005.
  return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
}

}  // namespace

void UiTextLayouts::ReportOverflow(const TextWidget& widget, const TextLayoutResult& layout) {
  // BeginFrame leaves this set alone, so a text that goes and returns is not warned of again.
  if (!overflowing_.insert(KeyOf(widget)).second) return;
  Log::Warning("Text " + QuoteForMessage(WidgetPath(widget.Owner())) + " does not fit its box at " +
               std::to_string(static_cast<int>(layout.fontSize)) + " px; it runs over");
}

void UiTextLayouts::BeginFrame() {
  for (auto entry = entries_.begin(); entry != entries_.end();) {
    entry = entry->second.frame == frame_ ? std::next(entry) : entries_.erase(entry);
  }
  // Advanced only after the sweep; earlier, no stamp would match and every layout would be erased.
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
  if (added || !(entry.placement == placement)) {
    entry.layout = layouter_.Layout(style, widget.Text(), size.x, size.y, scale);
    if (entry.layout.overflows) ReportOverflow(widget, entry.layout);
    entry.placement = placement;
    entry.paint = paint;
    ++layoutsMade_;
  } else if (!(entry.paint == paint)) {
    PaintGlyphQuads(style, size.x, size.y, entry.layout);
    entry.paint = paint;
  }
  // The reference survives later insertions into the map, but not the entry's erasure in
  // BeginFrame.
  return entry.layout;
}

}  // namespace engine
