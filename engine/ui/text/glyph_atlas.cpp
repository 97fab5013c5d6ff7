#include "engine/ui/text/glyph_atlas.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Empty pixels around every glyph, so that filtering never reaches a neighbour.
constexpr int kPadding = 1;

std::uint32_t NextPageId() {
  static std::atomic<std::uint32_t> next{1};
  return next++;
}

// Room for a few rows of a few dozen glyphs: one page holds a language's
// alphabet, and big title sizes still get pages a GPU accepts.
int PageSideFor(int pixelSize) {
  const unsigned wanted = static_cast<unsigned>(std::max(pixelSize, 1)) * 8u;
  return static_cast<int>(std::clamp(std::bit_ceil(wanted), 256u, 2048u));
}

}  // namespace

AtlasPage::AtlasPage(int width, int height)
    : id_(NextPageId()),
      width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0),
      dirty_{0, 0, width, height} {}

void AtlasPage::Write(int x, int y, const GlyphBitmap& bitmap) {
  for (int row = 0; row < bitmap.height; ++row) {
    const auto source = bitmap.coverage.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width;
    std::copy(source, source + bitmap.width,
              pixels_.begin() + static_cast<std::ptrdiff_t>(y + row) * width_ + x);
  }
  if (dirty_.IsEmpty()) {
    dirty_ = {x, y, x + bitmap.width, y + bitmap.height};
  } else {
    dirty_ = {std::min(dirty_.x0, x), std::min(dirty_.y0, y), std::max(dirty_.x1, x + bitmap.width),
              std::max(dirty_.y1, y + bitmap.height)};
  }
}

GlyphAtlas::GlyphAtlas(std::shared_ptr<const Font> font, int pixelSize)
    : font_(std::move(font)), pixelSize_(pixelSize), pageSide_(PageSideFor(pixelSize)) {}

const AtlasGlyph& GlyphAtlas::Glyph(std::uint32_t glyph, float outlinePixels) {
  // Outline radii are told apart to 1/64 pixel, FreeType's own precision.
  const auto outline =
      static_cast<std::uint64_t>(std::lround(std::max(outlinePixels, 0.0f) * 64.0f));
  const std::uint64_t key = (outline << 32) | glyph;
  if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
  const GlyphBitmap bitmap =
      font_->Rasterise(glyph, pixelSize_, static_cast<float>(outline) / 64.0f);
  return glyphs_.emplace(key, Place(bitmap)).first->second;
}

AtlasGlyph GlyphAtlas::Place(const GlyphBitmap& bitmap) {
  AtlasGlyph placed{nullptr, 0, 0, bitmap.width, bitmap.height, bitmap.left, bitmap.top};
  if (bitmap.width == 0 || bitmap.height == 0) return placed;
  const int width = bitmap.width + kPadding;
  const int height = bitmap.height + kPadding;

  // A shelf takes glyphs of its height or a little lower, so that tall ones do
  // not waste the rows of short ones.
  Shelf* shelf = nullptr;
  if (!pages_.empty()) {
    for (Shelf& candidate : shelves_) {
      if (height <= candidate.height && height * 4 >= candidate.height * 3 &&
          candidate.nextX + width <= pages_.back()->Width()) {
        shelf = &candidate;
        break;
      }
    }
    if (!shelf && shelvesBottom_ + height <= pages_.back()->Height() &&
        width + kPadding <= pages_.back()->Width()) {
      shelves_.push_back(Shelf{shelvesBottom_, height, kPadding});
      shelvesBottom_ += height;
      shelf = &shelves_.back();
    }
  }
  if (!shelf) {
    const int side = std::max(
        {pageSide_, static_cast<int>(std::bit_ceil(static_cast<unsigned>(width + kPadding))),
         static_cast<int>(std::bit_ceil(static_cast<unsigned>(height + kPadding)))});
    pages_.push_back(std::make_unique<AtlasPage>(side, side));
    shelves_.assign(1, Shelf{kPadding, height, kPadding});
    shelvesBottom_ = kPadding + height;
    shelf = &shelves_.back();
  }

  placed.page = pages_.back().get();
  placed.x = shelf->nextX;
  placed.y = shelf->y;
  shelf->nextX += width;
  pages_.back()->Write(placed.x, placed.y, bitmap);
  return placed;
}

}  // namespace engine
