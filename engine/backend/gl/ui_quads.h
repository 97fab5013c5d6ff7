#pragma once
// What the canvases draw in one frame, worked out before any GL call: quads of
// four vertices, each sampling one texture, in drawing order (canvases by sort
// order, then each tree a parent before its children). Quads of one texture
// form one batch, one draw call, so widgets that share an atlas page cost one
// draw however many there are. Images without a picture sample the page's
// white corner, so they join the batches of their neighbours. Where the texture
// changes, a quad still joins the latest earlier batch of its texture when it
// overlaps nothing drawn after that batch (screen bounds, touching counts as
// overlapping): it covers no pixel those draw, so the frame is the same, and
// buttons that each take turns between the page and a glyph page cost two
// draws in all rather than two each.
//
// Colours are premultiplied by their alpha, as the pictures are (SpriteAsset),
// and blending is (1, 1 - source alpha): a faded picture, a scaled one and a
// glyph's edge all blend without dark fringes. Anything that draws quads with a
// texture and four corner colours (text glyphs from a coverage atlas too) goes
// through AddQuad.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/backend/gl/ui_text_layouts.h"
#include "engine/core/math.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

class Font;
class Image;
class TextWidget;
struct Sprite;
class World;

struct UiVertex {
  float x = 0.0f;  // normalised device coordinates
  float y = 0.0f;
  float u = 0.0f;
  float v = 0.0f;
  std::array<std::uint8_t, 4> rgba{};  // premultiplied
};

// Where a sprite lies in the texture that holds it: the texture (whatever number
// the drawer gave it) and the texture coordinates of the sprite's left, right,
// bottom and top edges.
struct UiTextureRegion {
  unsigned texture = 0;
  float left = 0.0f;
  float right = 1.0f;
  float bottom = 1.0f;
  float top = 0.0f;

  // A point of the sprite (0..1 from its bottom-left corner) in the texture.
  [[nodiscard]] Vector2 At(Vector2 spriteUv) const {
    return {left + spriteUv.x * (right - left), bottom + spriteUv.y * (top - bottom)};
  }
};

// Finds the texture of a sprite; the drawer uploads on first use.
class UiTextureSource {
 public:
  virtual ~UiTextureSource() = default;
  // The sprite's region; a sprite without a picture, or one that does not load,
  // gets the white region and draws in its colour.
  [[nodiscard]] virtual UiTextureRegion Resolve(const Sprite& sprite) = 0;
  // The texture of an 8-bit coverage page of glyphs, read as premultiplied white
  // (c, c, c, c), its rows top first.
  [[nodiscard]] virtual unsigned CoverageTexture(const AtlasPage& page) = 0;
};

// What lays texts out: without layouts or a font, texts are not drawn.
struct UiTextSetting {
  UiTextLayouts* layouts = nullptr;
  std::shared_ptr<const Font> font;
};

struct UiBatch {
  unsigned texture = 0;
  std::size_t firstQuad = 0;
  std::size_t quads = 0;
};

class UiQuadList {
 public:
  // Empties the list for a frame of width x height pixels. Texts are placed on
  // whole pixels of that frame, so glyphs drawn a pixel each stay sharp.
  void Begin(int width, int height);

  // One quad: corners in screen pixels (bottom-left, top-left, top-right,
  // bottom-right, y up), their texture coordinates and premultiplied colours.
  void AddQuad(unsigned texture, const Corners& screen, const Corners& uv,
               const std::array<Color, 4>& premultiplied);
  // Lays the batches' quads out one batch after another in Vertices(); after
  // the last AddQuad of a frame (AddCanvases ends with it).
  void End();

  // Every active image and text of the world's canvases, in drawing order.
  void AddCanvases(const World& world, UiTextureSource& textures, const UiTextSetting& text = {});

  [[nodiscard]] const std::vector<UiVertex>& Vertices() const { return vertices_; }
  [[nodiscard]] const std::vector<UiBatch>& Batches() const { return batches_; }
  [[nodiscard]] std::size_t QuadCount() const { return vertices_.size() / 4; }

 private:
  void AddImage(const Image& image, const DrawItem& item, UiTextureSource& textures);
  void AddText(const TextWidget& widget, const DrawItem& item, UiTextureSource& textures,
               const UiTextSetting& text);
  // A rectangle of own units, showing the part `uv` (0..1 from the bottom-left)
  // of the region's picture.
  void AddRect(const UiTextureRegion& region, const Affine2& toScreen, Rect rect, Rect uv,
               Color premultiplied);

  // A batch while the frame is built: its quads' vertices and where they lie.
  struct OpenBatch {
    unsigned texture = 0;
    Rect bounds;  // on screen, in pixels
    std::vector<UiVertex> vertices;
  };
  // The batch a quad of that texture and bounds joins, opened if none may take it.
  [[nodiscard]] OpenBatch& BatchFor(unsigned texture, const Rect& bounds);

  float width_ = 1.0f;
  float height_ = 1.0f;
  std::vector<UiVertex> vertices_;
  std::vector<UiBatch> batches_;
  // Kept from frame to frame with their vertices' room; the first openCount_ are this frame's.
  std::vector<OpenBatch> open_;
  std::size_t openCount_ = 0;
  std::vector<DrawItem> items_;
};

// A colour with its alpha times `opacity`, premultiplied.
[[nodiscard]] Color Premultiplied(Color color, float opacity = 1.0f);

}  // namespace engine
