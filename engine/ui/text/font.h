#pragma once
// One typeface from its TrueType bytes: HarfBuzz shapes with it, FreeType draws
// its glyphs. Fonts ship in assets/fonts and are read from there (or handed in
// as bytes, e.g. a FileAsset's), never from the system. Main thread only: the
// shaping buffer and FreeType's face are reused between calls.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// The interface's font, under the assets folder.
inline constexpr const char* kInterfaceFontFile = "fonts/Andika-Regular.ttf";

// One glyph of a shaped run. Distances are in em (1.0 = the font size), x to the
// right, y up; `cluster` is the index of the first code point it stands for.
struct ShapedGlyph {
  std::uint32_t glyph = 0;
  std::uint32_t cluster = 0;
  float advance = 0.0f;
  float offsetX = 0.0f;
  float offsetY = 0.0f;
};

// A glyph's 8-bit coverage. `left` is the distance from the pen to the first
// column, `top` from the baseline up to the first row, both in pixels.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  std::vector<std::uint8_t> coverage;  // width * height, row by row
};

class Font {
 public:
  // Null, with one error line naming `name`, when the bytes hold no font.
  [[nodiscard]] static std::shared_ptr<Font> FromBytes(std::string bytes, std::string name);
  // Reads the file whole; null, with one error line, when that or the font fails.
  [[nodiscard]] static std::shared_ptr<Font> FromFile(const std::filesystem::path& file);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  [[nodiscard]] const std::string& Name() const { return name_; }
  // Vertical metrics in em: ascender above the baseline, descender below it
  // (positive), and the baseline-to-baseline distance of single-spaced lines.
  [[nodiscard]] float Ascender() const { return ascender_; }
  [[nodiscard]] float Descender() const { return descender_; }
  [[nodiscard]] float LineHeight() const { return lineHeight_; }

  // Shapes the code points left to right, appending to `out`; clusters index
  // `codepoints`. A code point the font lacks gives glyph 0.
  void Shape(std::span<const std::uint32_t> codepoints, std::vector<ShapedGlyph>& out) const;

  // Draws one glyph at `pixelSize` pixels per em; with an outline radius above
  // zero (pixels), the glyph grown by that radius instead, which is drawn behind
  // the glyph itself. An empty bitmap for blank glyphs and for what FreeType refuses.
  [[nodiscard]] GlyphBitmap Rasterise(std::uint32_t glyph, int pixelSize,
                                      float outlineRadius) const;

 private:
  struct Handles;
  Font(std::string bytes, std::string name);

  std::string bytes_;  // FreeType and HarfBuzz read from it for the font's life
  std::string name_;
  std::unique_ptr<Handles> handles_;
  float ascender_ = 0.0f;
  float descender_ = 0.0f;
  float lineHeight_ = 0.0f;
};

}  // namespace engine
