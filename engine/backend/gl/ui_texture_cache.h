#pragma once
// The interface's textures, uploaded when a sprite is first drawn. Pictures of
// the assets folder (a sprite's key is then a path, as TextureCache takes it) up
// to kMaxPackedSide a side are packed into one atlas page, whose white corner
// draws plain colour quads, so a screen of small pictures and panels is a few
// draws. Larger ones get a texture of their own. Streamed sprites (loaded
// through handles, see DecodedPictures) each get their own texture too, which is
// deleted once no load holds the sprite any more: a large picture leaves the GPU
// when its screen goes. A key that names nothing loadable is logged once and
// draws white, in its image's colour. Glyph coverage pages are single-channel
// textures read through a swizzle as (c, c, c, c); what the layouter wrote into
// them since the last frame is sent before the frame is drawn.

#include <cstdint>
#include <memory>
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
  static constexpr int kPageSide = 1024;
  static constexpr int kMaxPackedSide = 256;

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
  struct Streamed {
    std::weak_ptr<const SpriteAsset> source;
    GLuint texture = 0;
  };
  // Shelves of the atlas page, filled left to right, bottom to top.
  struct Shelf {
    int y = 0;
    int height = 0;
    int x = 0;
  };

  [[nodiscard]] UiTextureRegion ResolveStreamed(const std::string& key,
                                                const std::shared_ptr<const SpriteAsset>& sprite);
  [[nodiscard]] UiTextureRegion LoadFile(const std::string& key);
  [[nodiscard]] bool Pack(const SpriteAsset& sprite, UiTextureRegion& region);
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
