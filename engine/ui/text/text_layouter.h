#pragma once
// Lays a label's text out in its rectangle: rich-text size runs, shaping, line
// breaks at "\n" and (when wrapping) at spaces and after hyphens, never inside a
// word nor at a no-break space (U+00A0), shrinking to fit, line spacing, alignment, and the outline
// and colour gradient as per-vertex colours. The result is plain data that a drawer turns into
// batched quads, one batch per atlas page; it needs no GL, so headless runs and tests lay out
// exactly as the window does.
//
// Units: the layout is in canvas units, with y down from the rectangle's
// top-left corner. Glyphs are drawn into the atlases at size x `scale` pixels
// (the drawable's pixels per canvas unit), and glyph origins are put on that
// pixel grid, so text stays sharp on HiDPI screens when the drawer places the
// rectangle on a whole pixel. The measured size does not depend on the scale.
//
// Main thread only. The pages that quads point at live as long as the layouter.

#include <array>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/text/rich_text.h"
#include "engine/ui/text/text_style.h"

namespace engine {

struct GlyphQuad {
  Vector2 min;    // top-left corner
  Vector2 max;    // bottom-right corner
  Vector2 uvMin;  // in the page, 0 to 1; v grows downwards, as rows do
  Vector2 uvMax;
  const AtlasPage* page = nullptr;
  std::array<Color, 4> colors;  // top-left, top-right, bottom-right, bottom-left
};

struct TextLayoutResult {
  // Every outline first, then every glyph, each in reading order, so that no
  // outline is drawn over a neighbour's glyph.
  std::vector<GlyphQuad> quads;
  std::size_t outlineQuads = 0;  // the first quads, outlines
  Vector2 size;                  // the widest line (trailing spaces left out) and all lines' height
  Vector2 origin;                // the text's top-left corner in the rectangle
  int lineCount = 0;
  std::vector<std::string> lines;  // each line's text (UTF-8), trailing spaces left out
  float fontSize = 0.0f;           // the style's size, after any shrinking to fit
  bool overflows = false;          // it does not fit even at the least size
};

// Colours a layout's quads from the style (its colour, gradient and outline
// colour), as Layout does. A drawer that keeps a layout calls it when only the
// colours changed, which costs far less than laying out again; `width` and
// `height` are those the layout was made for.
void PaintGlyphQuads(const TextStyle& style, float width, float height, TextLayoutResult& layout);

class TextLayouter {
 public:
  // `width` is where lines wrap (if the style wraps and it is above 0) and what
  // the alignment works in; `height` is what the vertical alignment works in.
  // A side of 0 sets no bound. Text that does not fit shrinks down to the style's
  // least size; text that does not fit even there runs over.
  [[nodiscard]] TextLayoutResult Layout(const TextStyle& style, std::string_view text, float width,
                                        float height, float scale);

  // The atlas of a font at a pixel size, made on first use.
  GlyphAtlas& AtlasFor(const std::shared_ptr<const Font>& font, int pixelSize);
  [[nodiscard]] std::size_t GlyphCount() const;

  // For the drawer: every page of every atlas, to upload what is dirty.
  template <typename Visit>
  void ForEachPage(Visit&& visit) {
    for (auto& [key, atlas] : atlases_) {
      for (auto& page : atlas->Pages()) visit(*page);
    }
  }

 private:
  struct Item {  // one shaped glyph; x is the pen in its paragraph, in canvas units
    std::uint32_t glyph;
    std::uint32_t codepoint;
    float size;
    float x;
    float advance;
    float offsetX;
    float offsetY;
    GlyphAtlas* atlas;
    std::size_t index;  // of its first code point
  };
  struct Line {
    std::size_t begin;  // items [begin, end)
    std::size_t end;
    std::size_t textEnd;  // the code point after its last item's cluster
    float width;
    float ascent;
    float height;
    float top;
  };

  const std::vector<ShapedGlyph>& ShapedPiece(const std::shared_ptr<const Font>& font,
                                              std::size_t begin, std::size_t end);
  // One warning per font and code point the font has no glyph for.
  void ReportMissingGlyphs(const Font& font, std::span<const std::uint32_t> piece,
                           const std::vector<ShapedGlyph>& shaped);
  struct Paragraph {
    std::size_t firstItem;
    std::size_t endItem;
    std::size_t textEnd;  // the code point at its line feed, or the text's end
    float emptyLineSize;
  };
  // Shapes every paragraph with each run's size times `factor`.
  void ShapeText(const TextStyle& style, float factor, float scale);
  void ShapeParagraph(const TextStyle& style, std::size_t begin, std::size_t end, float factor,
                      float scale);
  // Breaks every paragraph into lines_ at `width` (no wrapping at 0 or below).
  void BreakLines(bool wrap, float width);
  void BreakParagraph(const Paragraph& paragraph, bool wrap, float width);
  void AddLine(std::size_t begin, std::size_t end, std::size_t textEnd, float emptyLineSize);
  // Whether the text, shaped at full size, fits a rectangle of `width` x `height`
  // once set at `factor` times its size: a layout's sizes all scale with it.
  bool FitsAt(const TextStyle& style, float factor, float width, float height);
  // The size factor the text is set at: 1 if it fits, else the largest that fits,
  // and no less than the least size allows.
  float FitFactor(const TextStyle& style, float width, float height, bool& overflows);
  [[nodiscard]] float LinesHeight(float lineSpacing) const;
  [[nodiscard]] std::string LineText(const Line& line) const;
  void EmitQuads(const TextStyle& style, float width, float height, float scale,
                 TextLayoutResult& result);

  std::map<std::pair<const Font*, int>, std::unique_ptr<GlyphAtlas>> atlases_;
  const Font* font_ = nullptr;  // of the layout under way
  // Reused between layouts, so that a warm layout allocates only its result.
  RichText rich_;
  // Shaping is the dear part of a layout, and labels show the same words again
  // and again: each word (and each space) is shaped once per font, in em. A font
  // used here has an atlas, which keeps it alive, so its address names it.
  std::map<const Font*, std::unordered_map<std::u32string, std::vector<ShapedGlyph>>> shapes_;
  std::u32string pieceKey_;
  std::vector<ShapedGlyph> longPiece_;
  std::set<std::pair<const Font*, std::uint32_t>> reportedMissing_;
  std::vector<Item> items_;
  std::vector<Paragraph> paragraphs_;
  std::vector<Line> lines_;
  std::vector<GlyphQuad> glyphQuads_;
};

}  // namespace engine
