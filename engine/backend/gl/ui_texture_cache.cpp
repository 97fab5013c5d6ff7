#include "engine/backend/gl/ui_texture_cache.h"

#include <algorithm>

#include "engine/assets/decoded_pictures.h"
#include "engine/assets/file_read.h"
#include "engine/assets/png_file.h"
#include "engine/assets/sprite_asset.h"
#include "engine/backend/gl/texture_cache.h"
#include "engine/core/log.h"
#include "engine/ui/sprite.h"

namespace engine {
namespace {

// Packed pictures keep a pixel of their own edge around them, so that filtering
// at their border never reaches a neighbour.
constexpr int kPadding = 1;
// The white block in the page's corner; its middle is sampled, far from any edge.
constexpr int kWhiteSide = 4;

UiTextureRegion WholeTexture(GLuint texture) {
  // Rows are uploaded top row first, so the top of a picture is at t = 0.
  return {texture, 0.0f, 1.0f, 1.0f, 0.0f};
}

// The picture with its edge pixels repeated once all round.
std::vector<std::uint8_t> Padded(const SpriteAsset& sprite) {
  const int w = sprite.width + 2 * kPadding;
  const int h = sprite.height + 2 * kPadding;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  for (int y = 0; y < h; ++y) {
    const int sy = std::clamp(y - kPadding, 0, sprite.height - 1);
    for (int x = 0; x < w; ++x) {
      const int sx = std::clamp(x - kPadding, 0, sprite.width - 1);
      const std::size_t from = (static_cast<std::size_t>(sy) * sprite.width + sx) * 4;
      const std::size_t to = (static_cast<std::size_t>(y) * w + x) * 4;
      std::copy_n(sprite.pixels.begin() + static_cast<std::ptrdiff_t>(from), 4,
                  out.begin() + static_cast<std::ptrdiff_t>(to));
    }
  }
  return out;
}

}  // namespace

UiTextureCache::UiTextureCache(const GlFunctions& gl) : gl_(gl) {
  page_ = Upload(kPageSide, kPageSide, nullptr);
  const std::vector<std::uint8_t> white(kWhiteSide * kWhiteSide * 4, 255);
  gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWhiteSide, kWhiteSide, GL_RGBA, GL_UNSIGNED_BYTE,
                    white.data());
  const float middle = (kWhiteSide * 0.5f) / kPageSide;
  white_ = {page_, middle, middle, middle, middle};
  shelves_.push_back({0, kWhiteSide, kWhiteSide});
}

UiTextureCache::~UiTextureCache() {
  gl_.DeleteTextures(1, &page_);
  for (GLuint& texture : ownFileTextures_) gl_.DeleteTextures(1, &texture);
  for (auto& [key, entry] : streamed_) {
    if (entry.ownTexture != 0) gl_.DeleteTextures(1, &entry.ownTexture);
  }
  for (auto& [page, texture] : coverage_) gl_.DeleteTextures(1, &texture);
}

std::size_t UiTextureCache::TextureCount() const {
  const auto own = std::count_if(streamed_.begin(), streamed_.end(),
                                 [](const auto& entry) { return entry.second.ownTexture != 0; });
  return 1 + ownFileTextures_.size() + static_cast<std::size_t>(own) + coverage_.size();
}

unsigned UiTextureCache::CoverageTexture(const AtlasPage& page) {
  const auto it = coverage_.find(page.Id());
  if (it != coverage_.end()) return it->second;
  GLuint texture = 0;
  gl_.GenTextures(1, &texture);
  gl_.BindTexture(GL_TEXTURE_2D, texture);
  // Filled by UploadCoverage: a new page's dirty rectangle is all of it. Coverage c
  // is kept as the premultiplied white (c, c, c, c), so glyphs and pictures share
  // one shader; WebGL has no texture swizzle to read one channel as four.
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, page.Width(), page.Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  coverage_.emplace(page.Id(), texture);
  return texture;
}

void UiTextureCache::UploadCoverage(TextLayouter& layouter) {
  if (coverage_.empty()) return;
  layouter.ForEachPage([this](AtlasPage& page) {
    const auto it = coverage_.find(page.Id());
    // A page not drawn yet keeps its dirty rows for when it is.
    if (it == coverage_.end() || page.Dirty().IsEmpty()) return;
    const AtlasRect& dirty = page.Dirty();
    gl_.BindTexture(GL_TEXTURE_2D, it->second);
    // Whole rows, so no row length has to be set.
    const std::size_t first = static_cast<std::size_t>(dirty.y0) * page.Width();
    const std::size_t count = static_cast<std::size_t>(dirty.y1 - dirty.y0) * page.Width();
    expanded_.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t c = page.Pixels()[first + i];
      expanded_[4 * i] = expanded_[4 * i + 1] = expanded_[4 * i + 2] = expanded_[4 * i + 3] = c;
    }
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, dirty.y0, page.Width(), dirty.y1 - dirty.y0, GL_RGBA,
                      GL_UNSIGNED_BYTE, expanded_.data());
    page.ClearDirty();
  });
}

void UiTextureCache::BeginFrame(const DecodedPictures& pictures) {
  pictures_ = &pictures;
  for (auto it = streamed_.begin(); it != streamed_.end();) {
    Streamed& entry = it->second;
    if (!entry.source.expired()) {
      ++it;
      continue;
    }
    if (entry.ownTexture != 0) {
      gl_.DeleteTextures(1, &entry.ownTexture);
      entry.ownTexture = 0;
    }
    // A key with a place on the page keeps it for its next load.
    it = entry.slot.width != 0 ? std::next(it) : streamed_.erase(it);
  }
}

UiTextureRegion UiTextureCache::Resolve(const Sprite& sprite) {
  if (sprite.textureKey.empty()) return white_;
  if (pictures_) {
    if (std::shared_ptr<const SpriteAsset> loaded = pictures_->Find(sprite.textureKey)) {
      return ResolveStreamed(sprite.textureKey, loaded);
    }
  }
  const auto it = files_.find(sprite.textureKey);
  if (it != files_.end()) return it->second;
  return files_.emplace(sprite.textureKey, LoadFile(sprite.textureKey)).first->second;
}

UiTextureRegion UiTextureCache::ResolveStreamed(const std::string& key,
                                                const std::shared_ptr<const SpriteAsset>& sprite) {
  Streamed& entry = streamed_[key];
  // A key loaded again after its sprite went, or replaced by a newer load, shows
  // the new pixels. Owners are compared, not addresses: the weak pointer keeps
  // its sprite's control block, so a new sprite at a freed one's address still
  // counts as new.
  const bool shown = !entry.source.owner_before(sprite) && !sprite.owner_before(entry.source);
  if (!shown) ShowStreamed(entry, sprite);
  return entry.region;
}

void UiTextureCache::ShowStreamed(Streamed& entry,
                                  const std::shared_ptr<const SpriteAsset>& sprite) {
  entry.source = sprite;
  if (entry.ownTexture != 0) {
    gl_.DeleteTextures(1, &entry.ownTexture);
    entry.ownTexture = 0;
  }
  const bool fitsItsSlot = entry.slot.width >= sprite->width + 2 * kPadding &&
                           entry.slot.height >= sprite->height + 2 * kPadding;
  if (!fitsItsSlot) {
    // A key whose picture grew leaves its old place unused: the page is never rebuilt.
    entry.slot = Reserve(*sprite).value_or(PageSlot{});
  }
  if (entry.slot.width != 0) {
    entry.region = WriteToPage(*sprite, entry.slot);
    return;
  }
  entry.ownTexture = Upload(sprite->width, sprite->height, sprite->pixels.data());
  entry.region = WholeTexture(entry.ownTexture);
}

UiTextureRegion UiTextureCache::LoadFile(const std::string& key) {
  const std::optional<std::filesystem::path> file = TextureCache::FileOf(key);
  if (!file) {
    Log::Warning("Sprite '" + key +
                 "' is neither loaded nor a path inside the assets folder; it draws white.");
    return white_;
  }
  const FileReadResult read = ReadWholeFile(*file, PngFile::kMaxFileBytes);
  std::string error = read.error;
  const std::shared_ptr<SpriteAsset> sprite = read.ok ? DecodeSprite(read.bytes, error) : nullptr;
  if (!sprite) {
    Log::Warning("Sprite '" + key + "' cannot be read: " + error + "; it draws white.");
    return white_;
  }
  if (const std::optional<PageSlot> slot = Reserve(*sprite)) return WriteToPage(*sprite, *slot);
  const GLuint texture = Upload(sprite->width, sprite->height, sprite->pixels.data());
  ownFileTextures_.push_back(texture);
  return WholeTexture(texture);
}

std::optional<UiTextureCache::PageSlot> UiTextureCache::Reserve(const SpriteAsset& sprite) {
  if (sprite.width > kMaxPackedSide || sprite.height > kMaxPackedSide) return std::nullopt;
  const int w = sprite.width + 2 * kPadding;
  const int h = sprite.height + 2 * kPadding;
  Shelf* shelf = nullptr;
  for (Shelf& candidate : shelves_) {
    if (candidate.height >= h && candidate.x + w <= kPageSide) {
      shelf = &candidate;
      break;
    }
  }
  if (!shelf) {
    const int top = shelves_.back().y + shelves_.back().height;
    if (top + h > kPageSide) return std::nullopt;
    shelves_.push_back({top, h, 0});
    shelf = &shelves_.back();
  }
  const PageSlot slot{shelf->x, shelf->y, w, h};
  shelf->x += w;
  return slot;
}

UiTextureRegion UiTextureCache::WriteToPage(const SpriteAsset& sprite, const PageSlot& slot) const {
  const std::vector<std::uint8_t> padded = Padded(sprite);
  const int w = sprite.width + 2 * kPadding;
  const int h = sprite.height + 2 * kPadding;
  gl_.BindTexture(GL_TEXTURE_2D, page_);
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_.TexSubImage2D(GL_TEXTURE_2D, 0, slot.x, slot.y, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                    padded.data());
  const auto at = [](int pixel) { return static_cast<float>(pixel) / kPageSide; };
  // Rows go in top row first, so the picture's top is at the lower t.
  return {page_, at(slot.x + kPadding), at(slot.x + kPadding + sprite.width),
          at(slot.y + kPadding + sprite.height), at(slot.y + kPadding)};
}

GLuint UiTextureCache::Upload(int width, int height, const std::uint8_t* pixels) const {
  GLuint texture = 0;
  gl_.GenTextures(1, &texture);
  gl_.BindTexture(GL_TEXTURE_2D, texture);
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  return texture;
}

}  // namespace engine
