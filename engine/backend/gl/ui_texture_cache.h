#pragma once
// The interface's textures, uploaded when a sprite is first drawn. Pictures up
// to kMaxPackedSide a side are packed into one atlas page, whose white corner
// draws plain colour quads, so a screen of icons and panels is a few draws:
// those of the assets folder (a sprite's key is then a path, as TextureCache
// takes it) and streamed ones (loaded through handles, see DecodedPictures)
// alike. Larger pictures, and any once the page is full, get a texture of their
// own; a streamed one is deleted once no load holds its sprite any more, so a
// large picture leaves the GPU when its screen goes.
//
// The page is never rebuilt. A streamed key keeps its place on the page after
// its load is released, and its next load is written into that place again, so
// scenes that come and go never fill the page; since the place is rewritten
// from each new sprite of the key, it never shows an older picture. A key whose
// sprite is gone draws as if it had never been loaded. A key that names nothing
// loadable is logged once and draws white, in its image's colour. Glyph
// coverage pages are kept as RGBA (c, c, c, c), since WebGL has no texture
// swizzle; what the layouter wrote into them since the last frame is sent
// before the frame is drawn.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/backend/gl/gl_functions.h"
#include "engine/backend/gl/ui_quads.h"

namespace engine {

class DecodedPictures;
struct SpriteAsset;

class UiTextureCache final : public UiTextureSource {
 public:
  // OpenGL ES 3.0 and WebGL 2 promise textures of this side. The game's icons,
  // drawn sharp on a 2560x1440 screen, fill about two thirds of it.
  static constexpr int kPageSide = 2048;
  static constexpr int kMaxPackedSide = kPageSide / 4;

  explicit UiTextureCache(const GlFunctions& gl);
  ~UiTextureCache() override;
  UiTextureCache(const UiTextureCache&) = delete;
  UiTextureCache& operator=(const UiTextureCache&) = delete;

  // Before a frame's quads: the world's streamed sprites, and the textures of
  // those gone are deleted.
  void BeginFrame(const DecodedPictures& pictures);

  [[nodiscard]] UiTextureRegion Resolve(const Sprite& sprite) override;
  [[nodiscard]] unsigned CoverageTexture(const AtlasPage& page) override;
  // After a frame's quads, before they are drawn: sends the rows of the drawn
  // coverage pages that glyphs were written into.
  void UploadCoverage(TextLayouter& layouter);
  [[nodiscard]] UiTextureRegion White() const { return white_; }

  // Textures alive now, the atlas page included: for tests and the bench.
  [[nodiscard]] std::size_t TextureCount() const;

 private:
  // A place on the atlas page, its padding included.
  struct PageSlot {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
  };
  struct Streamed {
    // The sprite the region shows now; expired once its loads are released.
    std::weak_ptr<const SpriteAsset> source;
    UiTextureRegion region;
    // Of a sprite too large for the page or met when it was full; 0 otherwise.
    GLuint ownTexture = 0;
    // The key's place on the page, kept after its sprite goes; empty width when none.
    PageSlot slot;
  };
  // Shelves of the atlas page, filled left to right, bottom to top.
  struct Shelf {
    int y = 0;
    int height = 0;
    int x = 0;
  };

  [[nodiscard]] UiTextureRegion ResolveStreamed(const std::string& key,
                                                const std::shared_ptr<const SpriteAsset>& sprite);
  // Gives a streamed key the sprite's pixels: in its place on the page when they
  // fit there, else in a new place, else in a texture of its own.
  void ShowStreamed(Streamed& entry, const std::shared_ptr<const SpriteAsset>& sprite);
  [[nodiscard]] UiTextureRegion LoadFile(const std::string& key);
  // A free place on the page for a picture of that size, or none when it is
  // too large or the page is full.
  [[nodiscard]] std::optional<PageSlot> Reserve(const SpriteAsset& sprite);
  // Writes the picture, padded, into the slot and returns its region.
  [[nodiscard]] UiTextureRegion WriteToPage(const SpriteAsset& sprite, const PageSlot& slot) const;
  [[nodiscard]] GLuint Upload(int width, int height, const std::uint8_t* pixels) const;

  const GlFunctions& gl_;
  const DecodedPictures* pictures_ = nullptr;
  // Coverage rows spread to four channels on their way to the GPU.
  std::vector<std::uint8_t> expanded_;
  GLuint page_ = 0;
  UiTextureRegion white_;
  std::vector<Shelf> shelves_;
  std::unordered_map<std::string, UiTextureRegion> files_;
  std::vector<GLuint> ownFileTextures_;
  std::unordered_map<std::string, Streamed> streamed_;
  std::unordered_map<std::uint32_t, GLuint> coverage_;
};

}  // namespace engine
