/*
 * Loads a font from memory, turns code points into positioned glyphs and draws single glyphs as
 * coverage bitmaps. HarfBuzz and FreeType both open the same byte string, which the Font owns, so
 * the glyph numbers that Shape returns are the ones Rasterise accepts. FromFile only reads and
 * delegates to FromBytes, which gives out a Font once both libraries are set up. Shape works in em
 * and ignores pixel size, while Rasterise changes the size of the shared FreeType face when
 * needed. Both are const yet alter state behind handles_, so calls on one Font must not overlap.
 */
#include "engine/ui/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <cmath>
#include <hb.h>
#include <utility>

#include "engine/assets/file_read.h"
#include "engine/core/log.h"
#include "engine/core/quoted_text.h"

namespace engine {

namespace {

// Well above any font the game ships (Andika is under 1 MB), far below harm.
constexpr std::size_t kMaxFontBytes = 32u * 1024u * 1024u;

// Yields an empty bitmap for zero-sized or non-grey input, which callers treat as a blank glyph.
GlyphBitmap CopyBitmap(const FT_Bitmap& bitmap, int left, int top) {
  GlyphBitmap out;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) return out;
  out.width = static_cast<int>(bitmap.width);
  out.height = static_cast<int>(bitmap.rows);
  out.left = left;
  out.top = top;
  out.coverage.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  for (int row = 0; row < out.height; ++row) {
    // Source rows are stepped by pitch, since FreeType may pad them; the copy is packed at exactly
    // width bytes a row.
    const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    std::copy(source, source + out.width,
              out.coverage.begin() + static_cast<std::ptrdiff_t>(row) * out.width);
  }
  return out;
}

}  // namespace

struct Font::Handles {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  hb_blob_t* blob = nullptr;
  hb_face_t* hbFace = nullptr;
  hb_font_t* hbFont = nullptr;
  hb_buffer_t* buffer = nullptr;
  int pixelSize = 0;  // the size FreeType's face is set to

  // Releases dependants before what they were made from. FT_Done_FreeType also frees the library's
  // remaining faces, so the face has to go first. The null checks let a set-up that stopped
  // halfway be destroyed too.
  ~Handles() {
    if (buffer) hb_buffer_destroy(buffer);
    if (hbFont) hb_font_destroy(hbFont);
    if (hbFace) hb_face_destroy(hbFace);
    if (blob) hb_blob_destroy(blob);
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

Font::Font(std::string bytes, std::string name)
    : bytes_(std::move(bytes)), name_(std::move(name)), handles_(std::make_unique<Handles>()) {}

// Defined here because unique_ptr needs the complete Handles type to delete it. Members die in
// reverse order of declaration, so handles_ goes while bytes_ is still there to be read.
Font::~Font() = default;

std::shared_ptr<Font> Font::FromBytes(std::string bytes, std::string name) {
  std::shared_ptr<Font> font(new Font(std::move(bytes), std::move(name)));
  Handles& h = *font->handles_;
  // Once the caller returns this empty pointer, the local `font` is destroyed and frees whatever
  // handles had been made.
  const auto fail = [&](std::string_view why) {
    Log::Error("Font " + QuoteForMessage(font->name_) + " cannot be used: " + std::string(why));
    return std::shared_ptr<Font>();
  };
  if (FT_Init_FreeType(&h.library) != 0) return fail("FreeType did not start");
  // FreeType does not copy the bytes, so bytes_ must stay unchanged from here on. Rejecting a zero
  // units_per_EM protects the divisions below and in Shape.
  if (FT_New_Memory_Face(h.library, reinterpret_cast<const FT_Byte*>(font->bytes_.data()),
                         static_cast<FT_Long>(font->bytes_.size()), 0, &h.face) != 0 ||
      !FT_IS_SCALABLE(h.face) || h.face->units_per_EM == 0) {
    return fail("it is no scalable font");
  }
  // HarfBuzz borrows the same bytes; with no destroy callback, it never frees them.
  h.blob = hb_blob_create(font->bytes_.data(), static_cast<unsigned>(font->bytes_.size()),
                          HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  h.hbFace = hb_face_create(h.blob, 0);
  h.hbFont = hb_font_create(h.hbFace);  // OpenType functions; scale = units per em
  h.buffer = hb_buffer_create();
  if (!hb_buffer_allocation_successful(h.buffer)) return fail("out of memory");

  // Font units become em: with 1000 units per em, an ascender of 800 gives 0.8 and a descender of
  // -200 gives 0.2.
  const float em = static_cast<float>(h.face->units_per_EM);
  font->ascender_ = static_cast<float>(h.face->ascender) / em;
  font->descender_ = static_cast<float>(-h.face->descender) / em;
  font->lineHeight_ = static_cast<float>(h.face->height) / em;
  return font;
}

std::shared_ptr<Font> Font::FromFile(const std::filesystem::path& file) {
  FileReadResult read = ReadWholeFile(file, kMaxFontBytes);
  if (!read.ok) {
    Log::Error("Font cannot be read: " + read.error);
    return nullptr;
  }
  return FromBytes(std::move(read.bytes), file.filename().string());
}

void Font::Shape(std::span<const std::uint32_t> codepoints, std::vector<ShapedGlyph>& out) const {
  if (codepoints.empty()) return;
  hb_buffer_t* buffer = handles_->buffer;
  hb_buffer_clear_contents(buffer);
  // HarfBuzz numbers each cluster by its index in this span, which lets callers find a glyph's
  // code point again.
  hb_buffer_add_codepoints(buffer, codepoints.data(), static_cast<int>(codepoints.size()), 0,
                           static_cast<int>(codepoints.size()));
  // Set before the guess, which fills in only unset properties; the script is then guessed but the
  // direction stays left to right.
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(handles_->hbFont, buffer, nullptr, 0);

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
  const float perUnit = 1.0f / static_cast<float>(handles_->face->units_per_EM);
  for (unsigned i = 0; i < count; ++i) {
    out.push_back(ShapedGlyph{infos[i].codepoint, infos[i].cluster,
                              static_cast<float>(positions[i].x_advance) * perUnit,
                              static_cast<float>(positions[i].x_offset) * perUnit,
                              static_cast<float>(positions[i].y_offset) * perUnit});
  }
}

GlyphBitmap Font::Rasterise(std::uint32_t glyph, int pixelSize, float outlineRadius) const {
  Handles& h = *handles_;
  // The face keeps its size between calls, so it is set only on a change; a failed change leaves
  // the remembered size alone.
  if (h.pixelSize != pixelSize) {
    if (FT_Set_Pixel_Sizes(h.face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return {};
    h.pixelSize = pixelSize;
  }
  // Light hinting moves outlines only vertically, so the advances stay those
  // HarfBuzz lays out with.
  if (FT_Load_Glyph(h.face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return {};
  if (outlineRadius <= 0.0f) {
    if (FT_Render_Glyph(h.face->glyph, FT_RENDER_MODE_NORMAL) != 0) return {};
    return CopyBitmap(h.face->glyph->bitmap, h.face->glyph->bitmap_left, h.face->glyph->bitmap_top);
  }

  // The stroker needs a glyph of its own, so the outline is copied out of the face's slot.
  FT_Glyph shape = nullptr;
  if (FT_Get_Glyph(h.face->glyph, &shape) != 0) return {};
  FT_Stroker stroker = nullptr;
  GlyphBitmap out;
  if (FT_Stroker_New(h.library, &stroker) == 0) {
    // The radius is in 1/64 pixel: 1.5 pixels become 96.
    FT_Stroker_Set(stroker, static_cast<FT_Fixed>(std::lround(outlineRadius * 64.0f)),
                   FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    // `false` picks the outer border, and `true` replaces `shape`, freeing its predecessor. If
    // either step fails, `shape` still holds a valid glyph, so the single FT_Done_Glyph below
    // suits every path.
    if (FT_Glyph_StrokeBorder(&shape, stroker, false, true) == 0 &&
        FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
      const auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(shape);
      out = CopyBitmap(bitmap->bitmap, bitmap->left, bitmap->top);
    }
    FT_Stroker_Done(stroker);
  }
  FT_Done_Glyph(shape);
  return out;
}

}  // namespace engine
