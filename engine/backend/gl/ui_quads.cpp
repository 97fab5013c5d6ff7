#include "engine/backend/gl/ui_quads.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_widget.h"

namespace engine {
namespace {

std::uint8_t ToByte(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Where a nine-slice picture's cuts fall along one side: the borders keep their
// size, shrunk alike when the rectangle is narrower than the two of them.
struct SliceCuts {
  std::array<float, 4> at;  // own units
  std::array<float, 4> uv;  // 0..1 of the sprite
};

SliceCuts Cuts(float start, float length, float low, float high, float pixels) {
  const float borders = low + high;
  const float shrink = borders > length && borders > 0.0f ? length / borders : 1.0f;
  SliceCuts cuts{};
  cuts.at = {start, start + low * shrink, start + length - high * shrink, start + length};
  cuts.uv = {0.0f, low / pixels, 1.0f - high / pixels, 1.0f};
  return cuts;
}

}  // namespace

Color Premultiplied(Color color, float opacity) {
  const float a = std::clamp(color.a * opacity, 0.0f, 1.0f);
  return {color.r * a, color.g * a, color.b * a, a};
}

void UiQuadList::Begin(int width, int height) {
  width_ = static_cast<float>(std::max(width, 1));
  height_ = static_cast<float>(std::max(height, 1));
  vertices_.clear();
  batches_.clear();
  openCount_ = 0;
}

UiQuadList::OpenBatch& UiQuadList::BatchFor(unsigned texture, const Rect& bounds) {
  // Back from the newest batch: the first of this texture takes the quad, unless
  // a batch drawn after it lies under the quad. Sharing an edge counts, so that
  // rounding never lets two quads share a pixel unseen.
  for (std::size_t i = openCount_; i > 0; --i) {
    OpenBatch& batch = open_[i - 1];
    if (batch.texture == texture) return batch;
    if (batch.bounds.Touches(bounds)) break;
  }
  if (openCount_ == open_.size()) open_.emplace_back();
  OpenBatch& opened = open_[openCount_++];
  opened.texture = texture;
  opened.bounds = bounds;
  opened.vertices.clear();
  return opened;
}

void UiQuadList::AddQuad(unsigned texture, const Corners& screen, const Corners& uv,
                         const std::array<Color, 4>& premultiplied) {
  const Rect bounds = BoundsOf(screen);
  OpenBatch& batch = BatchFor(texture, bounds);
  batch.bounds = batch.bounds.Union(bounds);
  for (std::size_t i = 0; i < 4; ++i) {
    const Color& c = premultiplied[i];
    batch.vertices.push_back({screen[i].x / width_ * 2.0f - 1.0f,
                              screen[i].y / height_ * 2.0f - 1.0f,
                              uv[i].x,
                              uv[i].y,
                              {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}});
  }
}

void UiQuadList::End() {
  vertices_.clear();
  batches_.clear();
  for (std::size_t i = 0; i < openCount_; ++i) {
    const OpenBatch& batch = open_[i];
    batches_.push_back({batch.texture, QuadCount(), batch.vertices.size() / 4});
    vertices_.insert(vertices_.end(), batch.vertices.begin(), batch.vertices.end());
  }
}

void UiQuadList::AddRect(const UiTextureRegion& region, const Affine2& toScreen, Rect rect, Rect uv,
                         Color premultiplied) {
  if (rect.width <= 0.0f || rect.height <= 0.0f) return;
  const Vector2 min = rect.Min();
  const Vector2 max = rect.Max();
  const Corners screen{toScreen.Apply(min), toScreen.Apply({min.x, max.y}), toScreen.Apply(max),
                       toScreen.Apply({max.x, min.y})};
  const Vector2 uvMin = uv.Min();
  const Vector2 uvMax = uv.Max();
  const Corners texture{region.At(uvMin), region.At({uvMin.x, uvMax.y}), region.At(uvMax),
                        region.At({uvMax.x, uvMin.y})};
  AddQuad(region.texture, screen, texture,
          {premultiplied, premultiplied, premultiplied, premultiplied});
}

void UiQuadList::AddImage(const Image& image, const DrawItem& item, UiTextureSource& textures) {
  const Color color = Premultiplied(image.DrawnColor(), item.group.opacity);
  if (color.a <= 0.0f) return;
  if (!item.rect) return;
  const Affine2& toScreen = item.placement.toScreen;
  const Sprite& sprite = image.GetSprite();
  const UiTextureRegion region = textures.Resolve(sprite);
  const Rect drawn = image.DrawRectIn(item.placement.rect);
  if (!image.IsSliced() || sprite.pixelSize.x <= 0.0f || sprite.pixelSize.y <= 0.0f) {
    AddRect(region, toScreen, drawn, sprite.uv, color);
    return;
  }
  const Borders& b = sprite.border;
  const SliceCuts across = Cuts(drawn.x, drawn.width, b.left, b.right, sprite.pixelSize.x);
  const SliceCuts up = Cuts(drawn.y, drawn.height, b.bottom, b.top, sprite.pixelSize.y);
  const Rect& uv = sprite.uv;
  for (std::size_t row = 0; row < 3; ++row) {
    for (std::size_t column = 0; column < 3; ++column) {
      const Rect part{across.at[column], up.at[row], across.at[column + 1] - across.at[column],
                      up.at[row + 1] - up.at[row]};
      const Rect partUv{uv.x + across.uv[column] * uv.width, uv.y + up.uv[row] * uv.height,
                        (across.uv[column + 1] - across.uv[column]) * uv.width,
                        (up.uv[row + 1] - up.uv[row]) * uv.height};
      AddRect(region, toScreen, part, partUv, color);
    }
  }
}

void UiQuadList::AddText(const TextWidget& widget, const DrawItem& item, UiTextureSource& textures,
                         const UiTextSetting& text) {
  const float opacity = item.group.opacity;
  if (widget.Text().empty() || widget.DrawnColor().a * opacity <= 0.0f) return;
  if (!item.rect) return;
  const TextStyle style = widget.Style(text.font);
  const Rect& box = item.placement.rect;
  // Glyphs are drawn at the screen's pixels per canvas unit, so they stay sharp.
  const float scale = item.canvas ? item.canvas->ScaleFactor() : 1.0f;
  const TextLayoutResult& laid = text.layouts->LayoutOf(widget, style, box.Size(), scale);
  const Affine2& toScreen = item.placement.toScreen;
  // The layout runs down from the rectangle's top-left corner; own units run up.
  // Its glyphs sit on whole pixels from that corner, so the corner is moved onto
  // a whole pixel of the screen too: a centred label of odd width, or any at a
  // canvas scale that is not whole, would otherwise blur every glyph.
  const float top = box.y + box.height;
  const Vector2 corner = toScreen.Apply({box.x, top});
  const Vector2 snap{std::round(corner.x) - corner.x, std::round(corner.y) - corner.y};
  const auto at = [&](float x, float y) {
    const Vector2 p = toScreen.Apply({box.x + x, top - y});
    return Vector2{p.x + snap.x, p.y + snap.y};
  };
  for (const GlyphQuad& glyph : laid.quads) {
    if (!glyph.page) continue;
    const Corners screen{at(glyph.min.x, glyph.max.y), at(glyph.min.x, glyph.min.y),
                         at(glyph.max.x, glyph.min.y), at(glyph.max.x, glyph.max.y)};
    const Corners uv{Vector2{glyph.uvMin.x, glyph.uvMax.y}, glyph.uvMin,
                     Vector2{glyph.uvMax.x, glyph.uvMin.y}, glyph.uvMax};
    // The layout's corners run top-left, top-right, bottom-right, bottom-left.
    const std::array<Color, 4>& c = glyph.colors;
    AddQuad(textures.CoverageTexture(*glyph.page), screen, uv,
            {Premultiplied(c[3], opacity), Premultiplied(c[0], opacity),
             Premultiplied(c[1], opacity), Premultiplied(c[2], opacity)});
  }
}

void UiQuadList::AddCanvases(const World& world, UiTextureSource& textures,
                             const UiTextSetting& text) {
  items_.clear();
  CollectDrawItems(world, items_);
  for (const DrawItem& item : items_) {
    if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
      AddImage(*image, item, textures);
    } else if (const auto* label = dynamic_cast<const TextWidget*>(item.graphic)) {
      if (text.layouts && text.font) AddText(*label, item, textures, text);
    }
  }
  End();
}

}  // namespace engine
