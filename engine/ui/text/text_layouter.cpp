/*
 * Turns a styled text into textured, coloured quads. Layout parses the markup into rich_, then
 * takes each stretch between line feeds through ShapeParagraph, which appends glyphs to items_,
 * and BreakParagraph, which groups them into lines_. EmitQuads needs all lines finished, because
 * alignment depends on the total height, and ends by colouring the quads. Those members are
 * scratch space refilled by each Layout call, whereas the atlases and shaped words are kept for
 * later calls. Positions are in canvas units throughout; `scale` converts them to drawable pixels
 * for choosing atlases and snapping.
 */
#include "engine/ui/text/text_layouter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/quoted_text.h"

namespace engine {

namespace {

// The one code point that splits words and permits a line break; tabs count too, as ParseRichText
// has turned them into spaces.
constexpr std::uint32_t kSpace = 0x20;
constexpr std::uint32_t kNoBreakSpace = 0xA0;
// Glyphs are never drawn larger than this; bigger text is drawn scaled up.
constexpr int kMaxPixelSize = 1024;
// Past this many shaped words a font's cache starts again, so that ever-new
// texts (a running clock) cannot grow it for ever.
constexpr std::size_t kMaxShapedPieces = 4096;
// Longer pieces are no words a label repeats; they are shaped each time, which
// keeps the cache's size bounded too.
constexpr std::size_t kMaxCachedPieceLength = 32;
// Widths that differ by rounding alone do not wrap.
constexpr float kWrapSlack = 1e-3f;

// Size 16 at scale 1.5 gives 24; 0.2 would round to 0 and is raised to 1, and 2000 is held to
// 1024.
int PixelSizeFor(float size, float scale) {
  return static_cast<int>(
      std::clamp(std::lround(size * scale), 1L, static_cast<long>(kMaxPixelSize)));
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The gradient's colour at `point` of a box of `size`, tinted by `tint`.
Color GradientAt(const CornerGradient& gradient, Vector2 point, Vector2 size, Color tint) {
  // A box without extent uses the left or top colour instead of dividing by zero. Points outside
  // the box take the colour of its nearest edge.
  const float u = size.x > 0.0f ? std::clamp(point.x / size.x, 0.0f, 1.0f) : 0.0f;
  const float v = size.y > 0.0f ? std::clamp(point.y / size.y, 0.0f, 1.0f) : 0.0f;
  const Color top = Color::Lerp(gradient.topLeft, gradient.topRight, u);
  const Color bottom = Color::Lerp(gradient.bottomLeft, gradient.bottomRight, u);
  return Multiply(Color::Lerp(top, bottom, v), tint);
}

// Where a line (or the block of lines) of extent `used` starts in `room`.
float AlignedStart(float room, float used, bool atStart, bool centred) {
  // With room 100 and 60 used, the results are 0, 20 and 40. Content larger than the room gives a
  // negative start unless it is aligned to the start.
  return atStart ? 0.0f : centred ? (room - used) * 0.5f : room - used;
}

}  // namespace

// The key is the font's address, which cannot be reused while the atlas lives, since the atlas
// shares ownership of the font. Items keep plain pointers to the atlas, which stay good as the map
// grows because each atlas is allocated separately.
GlyphAtlas& TextLayouter::AtlasFor(const std::shared_ptr<const Font>& font, int pixelSize) {
  std::unique_ptr<GlyphAtlas>& atlas = atlases_[{font.get(), pixelSize}];
  if (!atlas) atlas = std::make_unique<GlyphAtlas>(font, pixelSize);
  return *atlas;
}

std::size_t TextLayouter::GlyphCount() const {
  std::size_t count = 0;
  for (const auto& [key, atlas] : atlases_) count += atlas->GlyphCount();
  return count;
}

TextLayoutResult TextLayouter::Layout(const TextStyle& style, std::string_view text, float width,
                                      float height, float scale) {
  TextLayoutResult result;
  if (!style.font) {
    Log::Warning("A text was laid out without a font; it shows nothing");
    return result;
  }
  // Written as a negated comparison so that NaN is caught as well.
  if (!(scale > 0.0f) || !std::isfinite(scale)) {
    Log::Warning("Text scale " + std::to_string(scale) + " is no positive number; 1 is used");
    scale = 1.0f;
  }
  font_ = style.font.get();
  ParseRichText(text, style.fontSize, rich_);
  // Returning here guarantees EmitQuads at least one line, which its use of lines_.back() relies
  // on.
  if (rich_.codepoints.empty()) return result;
  items_.clear();
  lines_.clear();

  const std::vector<std::uint32_t>& codepoints = rich_.codepoints;
  std::size_t run = 0;
  std::size_t begin = 0;
  // Ends only when no line feed is left, so a trailing one still opens an empty last line: "a\n"
  // gives the ranges [0, 1) and [2, 2).
  while (true) {
    const auto newline =
        std::find(codepoints.begin() + static_cast<std::ptrdiff_t>(begin), codepoints.end(), '\n');
    const auto end = static_cast<std::size_t>(newline - codepoints.begin());
    const std::size_t firstItem = items_.size();
    ShapeParagraph(style, begin, end, scale);
    // An empty line is as high as the size in effect at its line feed.
    while (run < rich_.runs.size() && rich_.runs[run].end <= end) ++run;
    // `run` now holds the code point at `end`, the line feed; after the last run, the size comes
    // from the tags still open. It only moves forward, as paragraphs and runs are both in order.
    const float emptyLineSize = run < rich_.runs.size() ? rich_.runs[run].size : rich_.endSize;
    BreakParagraph(firstItem, items_.size(), emptyLineSize, style.wrap && width > 0.0f, width);
    if (end == codepoints.size()) break;
    begin = end + 1;
  }

  EmitQuads(style, width, height, scale, result);
  return result;
}

// Shapes one word or space, or finds it in the font's cache. Results are in em, so one entry
// serves every text size. The reference is good only until the next call, which may overwrite
// longPiece_ or clear the cache, so use it up first.
const std::vector<ShapedGlyph>& TextLayouter::ShapedPiece(const std::shared_ptr<const Font>& font,
                                                          std::size_t begin, std::size_t end) {
  const std::span<const std::uint32_t> piece =
      std::span(rich_.codepoints).subspan(begin, end - begin);
  if (piece.size() > kMaxCachedPieceLength) {
    longPiece_.clear();
    font->Shape(piece, longPiece_);
    ReportMissingGlyphs(*font, piece, longPiece_);
    return longPiece_;
  }
  pieceKey_.assign(rich_.codepoints.begin() + static_cast<std::ptrdiff_t>(begin),
                   rich_.codepoints.begin() + static_cast<std::ptrdiff_t>(end));
  auto& cache = shapes_[font.get()];
  if (const auto found = cache.find(pieceKey_); found != cache.end()) return found->second;
  // Cleared before the insertion, so the entry returned below survives.
  if (cache.size() >= kMaxShapedPieces) cache.clear();
  std::vector<ShapedGlyph> shaped;
  font->Shape(piece, shaped);
  ReportMissingGlyphs(*font, piece, shaped);
  return cache.emplace(pieceKey_, std::move(shaped)).first->second;
}

void TextLayouter::ReportMissingGlyphs(const Font& font, std::span<const std::uint32_t> piece,
                                       const std::vector<ShapedGlyph>& shaped) {
  for (const ShapedGlyph& glyph : shaped) {
    // The insertion is reached only for glyph 0 and succeeds once per font and code point, so each
    // gap is logged a single time. Clusters are relative to `piece`, not to the whole text.
    if (glyph.glyph != 0 || !reportedMissing_.insert({&font, piece[glyph.cluster]}).second)
      continue;
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(piece[glyph.cluster]));
    Log::Warning("Font " + QuoteForMessage(font.Name()) + " has no glyph for " + code +
                 "; a box is drawn in its place");
  }
}

// Lays the range [begin, end) out as one endless line, with the pen starting at 0 and running on
// across size changes. `scale` only picks the atlas; an advance of 0.5 em at size 40 is 20 units
// whatever the scale.
void TextLayouter::ShapeParagraph(const TextStyle& style, std::size_t begin, std::size_t end,
                                  float scale) {
  float pen = 0.0f;
  for (const SizeRun& run : rich_.runs) {
    // Runs know nothing of line feeds, so each is cut to this paragraph and skipped when nothing
    // remains.
    const std::size_t from = std::max(run.begin, begin);
    const std::size_t to = std::min(run.end, end);
    if (from >= to) continue;
    GlyphAtlas* atlas = &AtlasFor(style.font, PixelSizeFor(run.size, scale));
    // Pieces are words and single spaces; a no-break space belongs to its word.
    for (std::size_t piece = from; piece < to;) {
      // Each space is its own piece, so "ab  cd" becomes "ab", " ", " " and "cd", and words are
      // cached without their surroundings.
      std::size_t pieceEnd = piece + 1;
      if (rich_.codepoints[piece] != kSpace) {
        while (pieceEnd < to && rich_.codepoints[pieceEnd] != kSpace) ++pieceEnd;
      }
      for (const ShapedGlyph& glyph : ShapedPiece(style.font, piece, pieceEnd)) {
        const float advance = glyph.advance * run.size;
        items_.push_back(Item{glyph.glyph, rich_.codepoints[piece + glyph.cluster], run.size, pen,
                              advance, glyph.offsetX * run.size, glyph.offsetY * run.size, atlas});
        pen += advance;
      }
      piece = pieceEnd;
    }
  }
}

// Fills lines greedily. With width 50 and advances of 10, "aaa bbbb" first overflows at the second
// b (60); the line ends after the space, and the next starts at the first b.
void TextLayouter::BreakParagraph(std::size_t begin, std::size_t end, float emptyLineSize,
                                  bool wrap, float width) {
  std::size_t lineStart = begin;
  std::size_t afterSpace = begin;  // where the line may break, if past lineStart
  for (std::size_t i = begin; i < end; ++i) {
    const Item& item = items_[i];
    // Spaces never cause a break themselves, so they may hang over the edge.
    if (item.codepoint == kSpace) {
      afterSpace = i + 1;
      continue;
    }
    // A loop, because a word moved to a new line can still be too wide there and must break again.
    // Requiring i > lineStart leaves at least one glyph on every line and makes the loop end.
    while (wrap && i > lineStart &&
           item.x + item.advance - items_[lineStart].x > width + kWrapSlack) {
      // Break after the last space; a word longer than the line breaks where it
      // must, but never beside a no-break space: there the line runs over.
      std::size_t lineEnd = afterSpace;
      if (afterSpace <= lineStart) {
        if (item.codepoint == kNoBreakSpace || items_[i - 1].codepoint == kNoBreakSpace) break;
        lineEnd = i;
      }
      AddLine(lineStart, lineEnd, emptyLineSize);
      // Moving both markers keeps a space on the finished line from being used as a break again.
      lineStart = afterSpace = lineEnd;
    }
  }
  // Runs for empty ranges too, so every paragraph yields at least one line.
  AddLine(lineStart, end, emptyLineSize);
}

// Measures the glyphs [begin, end) and appends the line; the largest size on it sets its height,
// and emptyLineSize counts only when it has no glyphs.
void TextLayouter::AddLine(std::size_t begin, std::size_t end, float emptyLineSize) {
  Line line{begin, end, 0.0f, 0.0f, 0.0f, 0.0f};
  float descent = 0.0f;
  float maxSize = begin == end ? emptyLineSize : 0.0f;
  for (std::size_t i = begin; i < end; ++i) maxSize = std::max(maxSize, items_[i].size);
  line.ascent = maxSize * font_->Ascender();
  descent = maxSize * font_->Descender();
  // At size 20 with ascender 1, descender 0.25 and line height 1.5, the height is 30 and the gap
  // 5, so the baseline lies 22.5 below the top. The maximum keeps a small line height from cutting
  // into ascent plus descent.
  line.height = std::max(maxSize * font_->LineHeight(), line.ascent + descent);
  // The font's line gap is shared above and below, so a line sits in the middle of its height.
  line.ascent += (line.height - line.ascent - descent) * 0.5f;
  // Searching backwards leaves trailing spaces out of the width, so they do not shift centred or
  // right-aligned text. A line of spaces alone keeps width 0.
  for (std::size_t i = end; i > begin; --i) {
    const Item& last = items_[i - 1];
    if (last.codepoint != kSpace) {
      line.width = last.x + last.advance - items_[begin].x;
      break;
    }
  }
  lines_.push_back(line);
}

void TextLayouter::EmitQuads(const TextStyle& style, float width, float height, float scale,
                             TextLayoutResult& result) {
  float top = 0.0f;
  float widest = 0.0f;
  for (Line& line : lines_) {
    line.top = top;
    top += line.height * style.lineSpacing;
    widest = std::max(widest, line.width);
  }
  const Line& last = lines_.back();
  // Line spacing moves later lines but adds nothing below the last: two lines of height 30 at
  // spacing 1.5 start at 0 and 45 and measure 75.
  result.size = {widest, last.top + last.height};
  result.lineCount = static_cast<int>(lines_.size());

  const bool outlined = style.outlineWidth > 0.0f && style.outlineColor.a > 0.0f;

  // Needs a glyph with a page. `top` counts upwards from the baseline while y grows downwards
  // here, hence the subtraction.
  const auto quad = [](const AtlasGlyph& glyph, float penX, float baseline, float unitsPerPixel) {
    const auto pageWidth = static_cast<float>(glyph.page->Width());
    const auto pageHeight = static_cast<float>(glyph.page->Height());
    const Vector2 min{penX + static_cast<float>(glyph.left) * unitsPerPixel,
                      baseline - static_cast<float>(glyph.top) * unitsPerPixel};
    return GlyphQuad{
        min,
        {min.x + static_cast<float>(glyph.width) * unitsPerPixel,
         min.y + static_cast<float>(glyph.height) * unitsPerPixel},
        {static_cast<float>(glyph.x) / pageWidth, static_cast<float>(glyph.y) / pageHeight},
        {static_cast<float>(glyph.x + glyph.width) / pageWidth,
         static_cast<float>(glyph.y + glyph.height) / pageHeight},
        glyph.page,
        {}};
  };

  // Glyph quads wait here while outlines go straight into the result, so every outline precedes
  // every glyph and cannot cover a neighbouring letter when drawn in order.
  glyphQuads_.clear();
  result.quads.reserve(items_.size() * (outlined ? 2 : 1));
  const float startY = AlignedStart(height, result.size.y, style.vertical == VerticalAlignment::Top,
                                    style.vertical == VerticalAlignment::Middle);
  for (const Line& line : lines_) {
    const float startX =
        AlignedStart(width, line.width, style.horizontal == HorizontalAlignment::Left,
                     style.horizontal == HorizontalAlignment::Center);
    // Snaps to whole drawable pixels: at scale 2, 10.3 becomes 20.6, then 21, then 10.5.
    const float baseline = std::round((startY + line.top + line.ascent) * scale) / scale;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const Item& item = items_[i];
      GlyphAtlas& atlas = *item.atlas;
      // A glyph pixel covers one drawable pixel, for sharpness, unless the size
      // was held to the atlas's range and the glyph has to be stretched.
      const bool heldToRange = atlas.PixelSize() == kMaxPixelSize || atlas.PixelSize() == 1;
      // Size 2048 at scale 1 uses the 1024 atlas, so each glyph pixel spans 2 units; an unheld
      // size at scale 2 spans 0.5.
      const float unitsPerPixel =
          heldToRange ? item.size / static_cast<float>(atlas.PixelSize()) : 1.0f / scale;
      // Item positions count from the paragraph's start, so the line's first item is subtracted to
      // begin at startX.
      const float penX =
          std::round((startX + item.x - items_[line.begin].x + item.offsetX) * scale) / scale;
      const float glyphBaseline = baseline - std::round(item.offsetY * scale) / scale;
      const AtlasGlyph& glyph = atlas.Glyph(item.glyph);
      if (glyph.page) glyphQuads_.push_back(quad(glyph, penX, glyphBaseline, unitsPerPixel));
      if (!outlined) continue;
      // The width is converted to glyph pixels, so 2 units at scale 1.5 ask for a radius of 3.
      const AtlasGlyph& border = atlas.Glyph(item.glyph, style.outlineWidth / unitsPerPixel);
      if (border.page) result.quads.push_back(quad(border, penX, glyphBaseline, unitsPerPixel));
    }
  }
  result.outlineQuads = result.quads.size();
  result.quads.insert(result.quads.end(), glyphQuads_.begin(), glyphQuads_.end());
  PaintGlyphQuads(style, width, height, result);
}

// Sets colours only, reading the boundary stored in outlineQuads, so a finished layout can be
// recoloured without shaping it again.
void PaintGlyphQuads(const TextStyle& style, float width, float height, TextLayoutResult& layout) {
  const std::size_t outlines = std::min(layout.outlineQuads, layout.quads.size());
  for (std::size_t i = 0; i < outlines; ++i) layout.quads[i].colors.fill(style.outlineColor);
  // A box side that is zero or negative falls back to the measured text size.
  const Vector2 gradientBox{width > 0.0f ? width : layout.size.x,
                            height > 0.0f ? height : layout.size.y};
  for (std::size_t i = outlines; i < layout.quads.size(); ++i) {
    GlyphQuad& quad = layout.quads[i];
    if (!style.gradient) {
      quad.colors.fill(style.color);
      continue;
    }
    const CornerGradient& gradient = *style.gradient;
    // Corners run clockwise from the top left. The gradient spans the whole box, not each letter:
    // in a box 200 wide, a corner at x = 50 is a quarter of the way across.
    quad.colors = {GradientAt(gradient, quad.min, gradientBox, style.color),
                   GradientAt(gradient, {quad.max.x, quad.min.y}, gradientBox, style.color),
                   GradientAt(gradient, quad.max, gradientBox, style.color),
                   GradientAt(gradient, {quad.min.x, quad.max.y}, gradientBox, style.color)};
  }
}

}  // namespace engine
