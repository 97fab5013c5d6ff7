#pragma once
// The glyphs of one font at one pixel size, drawn on demand into 8-bit coverage
// pages. A page never moves or resizes, so texture coordinates handed out stay
// valid; when one is full a new page is started. Each page keeps the rectangle
// written since the drawer last uploaded it.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/ui/text/font.h"

namespace engine {

// Pixels [x0, x1) x [y0, y1) of a page; empty when x1 <= x0.
struct AtlasRect {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  [[nodiscard]] bool IsEmpty() const { return x1 <= x0 || y1 <= y0; }
};

class AtlasPage {
 public:
  AtlasPage(int width, int height);

  // Unique within the process, so that a drawer can key its textures by it.
  [[nodiscard]] std::uint32_t Id() const { return id_; }
  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }
  // Coverage, row by row, Width() bytes a row; 0 is empty, 255 is covered.
  [[nodiscard]] const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  // What changed since ClearDirty (all of a new page).
  [[nodiscard]] const AtlasRect& Dirty() const { return dirty_; }
  void ClearDirty() { dirty_ = {}; }

  // Copies a bitmap to (x, y) and widens the dirty rectangle; used by GlyphAtlas.
  void Write(int x, int y, const GlyphBitmap& bitmap);

 private:
  std::uint32_t id_;
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
  AtlasRect dirty_;
};

// Where a glyph lies in its page and how it sits on the pen, in pixels. A blank
// glyph (a space) has width and height 0 and no page.
struct AtlasGlyph {
  const AtlasPage* page = nullptr;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int left = 0;  // from the pen to the first column
  int top = 0;   // from the baseline up to the first row
};

class GlyphAtlas {
 public:
  GlyphAtlas(std::shared_ptr<const Font> font, int pixelSize);

  [[nodiscard]] const Font& GetFont() const { return *font_; }
  [[nodiscard]] int PixelSize() const { return pixelSize_; }

  // The glyph, drawn into a page on first use. `outlinePixels` above 0 asks for
  // the outline behind the glyph, grown by that many pixels.
  const AtlasGlyph& Glyph(std::uint32_t glyph, float outlinePixels = 0.0f);

  [[nodiscard]] std::size_t GlyphCount() const { return glyphs_.size(); }
  [[nodiscard]] const std::vector<std::unique_ptr<AtlasPage>>& Pages() const { return pages_; }
  [[nodiscard]] std::vector<std::unique_ptr<AtlasPage>>& Pages() { return pages_; }

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int nextX = 0;
  };
  AtlasGlyph Place(const GlyphBitmap& bitmap);

  std::shared_ptr<const Font> font_;
  int pixelSize_;
  int pageSide_;
  std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
  std::vector<std::unique_ptr<AtlasPage>> pages_;
  std::vector<Shelf> shelves_;  // of the last page; older pages are full
  int shelvesBottom_ = 0;
};

}  // namespace engine
