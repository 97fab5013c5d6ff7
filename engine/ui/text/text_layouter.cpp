/*
 * Turns a styled string into positioned, coloured quads. Layout parses the markup into rich_,
 * shapes it into one flat list of items, looks for a size that fits, cuts the items into lines and
 * emits quads from them. The steps share rich_, items_, paragraphs_ and lines_, and each reads
 * what the one before left there, so their order matters. The size search measures items shaped at
 * full size against an enlarged rectangle, so shaping runs a second time only when the text has to
 * shrink. Shaped words and glyph atlases outlive a layout and are reused by the next.
 */
#include "engine/ui/text/text_layouter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/quoted_text.h"

namespace engine {

namespace {

constexpr std::uint32_t kSpace = 0x20;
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
// A text shrunk to fit is set at a whole size; the search stops within this of it.
constexpr float kFitPrecision = 0.25f;

// A line may break after these, keeping them on the line they end.
bool IsHyphen(std::uint32_t codepoint) {
  // U+2010 is the hyphen and U+2013 the en dash. The non-breaking hyphen U+2011 is not among them,
  // so it stays inside its word.
  return codepoint == '-' || codepoint == 0x2010 || codepoint == 0x2013;
}

// Writes the shortest UTF-8 form: U+00E9 becomes C3 (C0 | 3) and A9 (80 | 29). There is no range
// check, because the code points come from ParseRichText, which has already replaced surrogates
// and values above U+10FFFF.
void AppendUtf8(std::uint32_t codepoint, std::string& out) {
  const auto put = [&](std::uint32_t bits) { out.push_back(static_cast<char>(bits)); };
  if (codepoint < 0x80) {
    put(codepoint);
  } else if (codepoint < 0x800) {
    put(0xC0 | (codepoint >> 6));
    put(0x80 | (codepoint & 0x3F));
  } else if (codepoint < 0x10000) {
    put(0xE0 | (codepoint >> 12));
    put(0x80 | ((codepoint >> 6) & 0x3F));
    put(0x80 | (codepoint & 0x3F));
  } else {
    put(0xF0 | (codepoint >> 18));
    put(0x80 | ((codepoint >> 12) & 0x3F));
    put(0x80 | ((codepoint >> 6) & 0x3F));
    put(0x80 | (codepoint & 0x3F));
  }
}

// Rounds to whole pixels: size 14.4 at scale 1.5 is 21.6, so 22. A result of 0 is raised to 1;
// EmitQuads recognises both ends of the range and stretches the glyphs there.
int PixelSizeFor(float size, float scale) {
  return static_cast<int>(
      std::clamp(std::lround(size * scale), 1L, static_cast<long>(kMaxPixelSize)));
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The gradient's colour at `point` of a box of `size`, tinted by `tint`.
Color GradientAt(const CornerGradient& gradient, Vector2 point, Vector2 size, Color tint) {
  // A side of 0 would divide by zero, so it takes the left or top colour instead. The clamp gives
  // glyphs that run outside the box the colour of its nearest edge.
  const float u = size.x > 0.0f ? std::clamp(point.x / size.x, 0.0f, 1.0f) : 0.0f;
  const float v = size.y > 0.0f ? std::clamp(point.y / size.y, 0.0f, 1.0f) : 0.0f;
  const Color top = Color::Lerp(gradient.topLeft, gradient.topRight, u);
  const Color bottom = Color::Lerp(gradient.bottomLeft, gradient.bottomRight, u);
  return Multiply(Color::Lerp(top, bottom, v), tint);
}

// Where a line (or the block of lines) of extent `used` starts in `room`.
float AlignedStart(float room, float used, bool atStart, bool centred) {
  // The start is negative when the text is larger than the room: 140 in 100 starts at -20 centred
  // and at -40 at the far end. With a room of 0 the text is thus placed around or before the
  // origin.
  return atStart ? 0.0f : centred ? (room - used) * 0.5f : room - used;
}

}  // namespace

GlyphAtlas& TextLayouter::AtlasFor(const std::shared_ptr<const Font>& font, int pixelSize) {
  // Indexing inserts an empty pointer for a new key, which the next line fills. The atlas is held
  // by pointer and no entry is ever removed, so the raw atlas pointers kept in items_ stay valid.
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
  // Written as a negated comparison so that NaN is caught as well as zero and negative values;
  // later steps divide by the scale.
  if (!(scale > 0.0f) || !std::isfinite(scale)) {
    Log::Warning("Text scale " + std::to_string(scale) + " is no positive number; 1 is used");
    scale = 1.0f;
  }
  font_ = style.font.get();
  result.fontSize = style.fontSize;
  ParseRichText(text, style.fontSize, rich_);
  // Text made up only of tags also ends here, with no lines. A lone line feed does not: it gives
  // two empty lines.
  if (rich_.codepoints.empty()) return result;

  ShapeText(style, 1.0f, scale);
  const float factor = FitFactor(style, width, height, result.overflows);
  // The search only measured, so the items still have full-size advances and full-size atlases;
  // both are replaced here.
  if (factor != 1.0f) ShapeText(style, factor, scale);
  // Needed even when the factor is 1, because lines_ holds whatever the last FitsAt call tried.
  BreakLines(style.wrap && width > 0.0f, width);
  result.fontSize = style.fontSize * factor;
  EmitQuads(style, width, height, scale, result);
  return result;
}

void TextLayouter::ShapeText(const TextStyle& style, float factor, float scale) {
  items_.clear();
  paragraphs_.clear();
  const std::vector<std::uint32_t>& codepoints = rich_.codepoints;
  std::size_t run = 0;
  std::size_t begin = 0;
  // Makes one paragraph per line feed plus one for the rest, so "a\nb" gives two, and a trailing
  // line feed leaves an empty last paragraph. There is therefore at least one paragraph.
  while (true) {
    const auto newline =
        std::find(codepoints.begin() + static_cast<std::ptrdiff_t>(begin), codepoints.end(), '\n');
    const auto end = static_cast<std::size_t>(newline - codepoints.begin());
    const std::size_t firstItem = items_.size();
    ShapeParagraph(style, begin, end, factor, scale);
    // An empty line is as high as the size in effect at its line feed.
    while (run < rich_.runs.size() && rich_.runs[run].end <= end) ++run;
    // Paragraph ends only grow, so `run` moves forward through the runs once for the whole text.
    // It is past the last run at the text's end, where endSize takes over.
    const float emptyLineSize = run < rich_.runs.size() ? rich_.runs[run].size : rich_.endSize;
    paragraphs_.push_back({firstItem, items_.size(), end, emptyLineSize * factor});
    if (end == codepoints.size()) break;
    begin = end + 1;
  }
}

void TextLayouter::BreakLines(bool wrap, float width) {
  lines_.clear();
  for (const Paragraph& paragraph : paragraphs_) BreakParagraph(paragraph, wrap, width);
}

bool TextLayouter::FitsAt(const TextStyle& style, float factor, float width, float height) {
  // Dividing the room replaces scaling the items: at factor 0.5 a width of 200 is tested as 400
  // against full-size advances. Overwrites lines_.
  const float room = width / factor;
  BreakLines(style.wrap && width > 0.0f, room);
  if (width > 0.0f) {
    for (const Line& line : lines_) {
      if (line.width > room + kWrapSlack) return false;
    }
  }
  return !(height > 0.0f) || LinesHeight(style.lineSpacing) <= height / factor + kWrapSlack;
}

float TextLayouter::FitFactor(const TextStyle& style, float width, float height, bool& overflows) {
  // A size that is not positive returns early, since the factors below are divided by it.
  if (!(style.fontSize > 0.0f) || FitsAt(style, 1.0f, width, height)) return 1.0f;
  const bool shrinks = style.leastFontSize > 0.0f && style.leastFontSize < style.fontSize;
  const float least = shrinks ? style.leastFontSize : style.fontSize;
  // When shrinking is off, `least` is the full size, so the factor returned is 1 and the text runs
  // over.
  if (!shrinks || !FitsAt(style, least / style.fontSize, width, height)) {
    overflows = true;
    return least / style.fontSize;
  }
  // Every size of a fitting layout scales with the font size, so what fits at a
  // size fits at any smaller one: halve the span between a fitting and a failing size.
  float fits = least;
  float fails = style.fontSize;
  // Throughout the loop `fits` is known to fit and `fails` not to. From 10 and 20 the span goes
  // 10, 5, 2.5 and so on to 0.16, after six probes.
  while (fails - fits > kFitPrecision) {
    const float middle = (fits + fails) * 0.5f;
    (FitsAt(style, middle / style.fontSize, width, height) ? fits : fails) = middle;
  }
  // The whole size just under that span may still fit, else the one below it does.
  float size = std::floor(fails);
  // With 14.5 fitting and 14.7 failing, 14 is tried and kept; with 13.8 and 14.0, 14 fails and 13
  // is taken. The full size has already failed, so it is not tried again.
  if (size >= style.fontSize || !FitsAt(style, size / style.fontSize, width, height)) size -= 1.0f;
  // The least size may be fractional: with a least of 13.5 and a search result of 13, the text is
  // set at 13.5, which was found to fit above.
  return std::max(least, size) / style.fontSize;
}

float TextLayouter::LinesHeight(float lineSpacing) const {
  float top = 0.0f;
  // Spacing applies between lines but not after the last: three lines of 20 at spacing 1.5 make 30
  // + 30 + 20 = 80. EmitQuads must add up heights the same way, or the fit would be judged on a
  // different height from the one reported. Needs at least one line.
  for (std::size_t i = 0; i + 1 < lines_.size(); ++i) top += lines_[i].height * lineSpacing;
  return top + lines_.back().height;
}

std::string TextLayouter::LineText(const Line& line) const {
  std::size_t end = line.textEnd;
  // Works from code points rather than items, since one glyph may stand for several code points. A
  // line without items starts at its end and gives an empty string.
  const std::size_t begin = line.begin < line.end ? items_[line.begin].index : end;
  while (end > begin && rich_.codepoints[end - 1] == kSpace) --end;
  std::string text;
  for (std::size_t i = begin; i < end; ++i) AppendUtf8(rich_.codepoints[i], text);
  return text;
}

// The returned reference holds only until the next call, which may overwrite longPiece_ or clear
// the font's cache. The key has no size in it because shapes are in em and are scaled by the
// caller.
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
  // Reusing the member string's storage lets a lookup that hits the cache avoid allocating a key.
  pieceKey_.assign(rich_.codepoints.begin() + static_cast<std::ptrdiff_t>(begin),
                   rich_.codepoints.begin() + static_cast<std::ptrdiff_t>(end));
  auto& cache = shapes_[font.get()];
  if (const auto found = cache.find(pieceKey_); found != cache.end()) return found->second;
  // Cleared before the insertion, so the entry whose reference is returned survives. Only this
  // font's words are dropped.
  if (cache.size() >= kMaxShapedPieces) cache.clear();
  std::vector<ShapedGlyph> shaped;
  font->Shape(piece, shaped);
  ReportMissingGlyphs(*font, piece, shaped);
  return cache.emplace(pieceKey_, std::move(shaped)).first->second;
}

void TextLayouter::ReportMissingGlyphs(const Font& font, std::span<const std::uint32_t> piece,
                                       const std::vector<ShapedGlyph>& shaped) {
  for (const ShapedGlyph& glyph : shaped) {
    // Glyph 0 is the font's "missing" glyph. The set is touched only for those, and a failed
    // insertion means the warning was already given. The cluster counts from the start of the
    // piece.
    if (glyph.glyph != 0 || !reportedMissing_.insert({&font, piece[glyph.cluster]}).second)
      continue;
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(piece[glyph.cluster]));
    Log::Warning("Font " + QuoteForMessage(font.Name()) + " has no glyph for " + code +
                 "; a box is drawn in its place");
  }
}

void TextLayouter::ShapeParagraph(const TextStyle& style, std::size_t begin, std::size_t end,
                                  float factor, float scale) {
  // The pen runs on across size runs, so a paragraph is one long strip; lines are later cut from
  // it and shifted back by the x of their first item.
  float pen = 0.0f;
  for (const SizeRun& run : rich_.runs) {
    const std::size_t from = std::max(run.begin, begin);
    const std::size_t to = std::min(run.end, end);
    // Runs take no notice of line feeds, so each is clipped to the paragraph, and those outside it
    // are skipped.
    if (from >= to) continue;
    const float size = run.size * factor;
    GlyphAtlas* atlas = &AtlasFor(style.font, PixelSizeFor(size, scale));
    // Pieces are words and single spaces; a no-break space belongs to its word.
    for (std::size_t piece = from; piece < to;) {
      // A space is a piece by itself, so "go  on" gives four pieces. A word that changes size
      // midway is shaped in parts, but no line break becomes possible there.
      std::size_t pieceEnd = piece + 1;
      if (rich_.codepoints[piece] != kSpace) {
        while (pieceEnd < to && rich_.codepoints[pieceEnd] != kSpace) ++pieceEnd;
      }
      for (const ShapedGlyph& glyph : ShapedPiece(style.font, piece, pieceEnd)) {
        const float advance = glyph.advance * size;
        items_.push_back(Item{glyph.glyph, rich_.codepoints[piece + glyph.cluster], size, pen,
                              advance, glyph.offsetX * size, glyph.offsetY * size, atlas,
                              piece + glyph.cluster});
        pen += advance;
      }
      piece = pieceEnd;
    }
  }
}

void TextLayouter::BreakParagraph(const Paragraph& paragraph, bool wrap, float width) {
  const std::size_t end = paragraph.endItem;
  const auto textEndOf = [&](std::size_t lineEnd) {
    // A line that ends before the paragraph does takes the next item's code point as its text end.
    return lineEnd < end ? items_[lineEnd].index : paragraph.textEnd;
  };
  std::size_t lineStart = paragraph.firstItem;
  std::size_t breakAt = lineStart;  // where the line may break, if past lineStart
  for (std::size_t i = lineStart; i < end; ++i) {
    const Item& item = items_[i];
    if (item.codepoint == kSpace) {
      // Spaces skip the width test, so they hang past the edge instead of wrapping, and the next
      // line starts at a word.
      breakAt = i + 1;
      continue;
    }
    // Break after the last space or hyphen; a word longer than the line is never
    // broken: it runs over, and a text that may shrink shrinks to fit it.
    while (wrap && breakAt > lineStart &&
           item.x + item.advance - items_[lineStart].x > width + kWrapSlack) {
      // With glyphs 10 wide and a width of 50, "aaa bbb" breaks when its sixth item reaches 60:
      // items 0 to 3 form the line and the next starts at item 4. With lineStart moved up to
      // breakAt the loop ends.
      AddLine(lineStart, breakAt, textEndOf(breakAt), paragraph.emptyLineSize);
      lineStart = breakAt;
    }
    // Set after the width test, so a hyphen that itself does not fit moves down with its word
    // rather than being left over the edge.
    if (IsHyphen(item.codepoint)) breakAt = i + 1;
  }
  // Runs for an empty paragraph too, so that lines_ is not empty after BreakLines, which
  // LinesHeight and EmitQuads rely on.
  AddLine(lineStart, end, paragraph.textEnd, paragraph.emptyLineSize);
}

void TextLayouter::AddLine(std::size_t begin, std::size_t end, std::size_t textEnd,
                           float emptyLineSize) {
  Line line{begin, end, textEnd, 0.0f, 0.0f, 0.0f, 0.0f};
  float descent = 0.0f;
  float maxSize = begin == end ? emptyLineSize : 0.0f;
  for (std::size_t i = begin; i < end; ++i) maxSize = std::max(maxSize, items_[i].size);
  // The largest size on the line sets its height. For size 20 with ascender 0.8, descender 0.2 and
  // line height 1.2, the height is 24 and the ascent goes from 16 to 18, half the gap of 4 lying
  // above.
  line.ascent = maxSize * font_->Ascender();
  descent = maxSize * font_->Descender();
  line.height = std::max(maxSize * font_->LineHeight(), line.ascent + descent);
  // The font's line gap is shared above and below, so a line sits in the middle of its height.
  line.ascent += (line.height - line.ascent - descent) * 0.5f;
  // Walks back over trailing spaces, so they affect neither wrapping to fit nor alignment; a line
  // of spaces alone keeps width 0.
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
  result.size = {widest, last.top + last.height};
  result.lineCount = static_cast<int>(lines_.size());
  result.lines.reserve(lines_.size());
  for (const Line& line : lines_) result.lines.push_back(LineText(line));

  const bool outlined = style.outlineWidth > 0.0f && style.outlineColor.a > 0.0f;

  const auto quad = [](const AtlasGlyph& glyph, float penX, float baseline, float unitsPerPixel) {
    const auto pageWidth = static_cast<float>(glyph.page->Width());
    const auto pageHeight = static_cast<float>(glyph.page->Height());
    // `top` is measured upwards while y grows downwards, hence the subtraction.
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

  // Glyph quads are gathered apart while outlines go straight into the result, so one pass over
  // the items can still put all outlines first.
  glyphQuads_.clear();
  result.quads.reserve(items_.size() * (outlined ? 2 : 1));
  const float startY = AlignedStart(height, result.size.y, style.vertical == VerticalAlignment::Top,
                                    style.vertical == VerticalAlignment::Middle);
  // Starts at the far edge so that the minimum over the lines' starts replaces it.
  result.origin = {width, startY};
  for (const Line& line : lines_) {
    const float startX =
        AlignedStart(width, line.width, style.horizontal == HorizontalAlignment::Left,
                     style.horizontal == HorizontalAlignment::Center);
    result.origin.x = std::min(result.origin.x, startX);
    // Snaps to the drawable's pixel grid once for the whole line, so its glyphs share a baseline:
    // 10.3 at scale 1.5 is 15.45 pixels, rounded to 15, which is 10.
    const float baseline = std::round((startY + line.top + line.ascent) * scale) / scale;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const Item& item = items_[i];
      GlyphAtlas& atlas = *item.atlas;
      // A glyph pixel covers one drawable pixel, for sharpness, unless the size
      // was held to the atlas's range and the glyph has to be stretched.
      const bool heldToRange = atlas.PixelSize() == kMaxPixelSize || atlas.PixelSize() == 1;
      // Size 1000 at scale 2 wants 2000 pixels but is held to 1024, so each glyph pixel covers
      // 1000 / 1024, about 0.98 units, instead of 0.5.
      const float unitsPerPixel =
          heldToRange ? item.size / static_cast<float>(atlas.PixelSize()) : 1.0f / scale;
      const float penX =
          std::round((startX + item.x - items_[line.begin].x + item.offsetX) * scale) / scale;
      const float glyphBaseline = baseline - std::round(item.offsetY * scale) / scale;
      const AtlasGlyph& glyph = atlas.Glyph(item.glyph);
      if (glyph.page) glyphQuads_.push_back(quad(glyph, penX, glyphBaseline, unitsPerPixel));
      if (!outlined) continue;
      // The atlas takes the outline in its own pixels: a width of 2 units at scale 1.5 is 3
      // pixels.
      const AtlasGlyph& border = atlas.Glyph(item.glyph, style.outlineWidth / unitsPerPixel);
      if (border.page) result.quads.push_back(quad(border, penX, glyphBaseline, unitsPerPixel));
    }
  }
  // Must be read before the glyph quads are appended, as PaintGlyphQuads tells the two groups
  // apart by this count.
  result.outlineQuads = result.quads.size();
  result.quads.insert(result.quads.end(), glyphQuads_.begin(), glyphQuads_.end());
  PaintGlyphQuads(style, width, height, result);
}

void PaintGlyphQuads(const TextStyle& style, float width, float height, TextLayoutResult& layout) {
  const std::size_t outlines = std::min(layout.outlineQuads, layout.quads.size());
  for (std::size_t i = 0; i < outlines; ++i) layout.quads[i].colors.fill(style.outlineColor);
  // A side without a bound has no rectangle to span, so the gradient covers the measured text
  // along it.
  const Vector2 gradientBox{width > 0.0f ? width : layout.size.x,
                            height > 0.0f ? height : layout.size.y};
  for (std::size_t i = outlines; i < layout.quads.size(); ++i) {
    GlyphQuad& quad = layout.quads[i];
    if (!style.gradient) {
      quad.colors.fill(style.color);
      continue;
    }
    const CornerGradient& gradient = *style.gradient;
    // The corners follow the order of GlyphQuad::colors. Colours are overwritten, not multiplied
    // into the old ones, so repainting a kept layout does not build up tints.
    quad.colors = {GradientAt(gradient, quad.min, gradientBox, style.color),
                   GradientAt(gradient, {quad.max.x, quad.min.y}, gradientBox, style.color),
                   GradientAt(gradient, quad.max, gradientBox, style.color),
                   GradientAt(gradient, {quad.min.x, quad.max.y}, gradientBox, style.color)};
  }
}

}  // namespace engine
