#pragma once
// A picture a widget shows: which texture, which part of it, and how big it is.
// It names the texture by key (and, once the drawer has uploaded it, by id), so
// the interface layer holds no GPU state and works the same without a window.

#include <string>

#include "engine/ui/ui_geometry.h"

namespace engine {

struct Sprite {
  // The texture's asset key; empty for "no picture", which draws a plain quad.
  std::string textureKey;
  // Whoever decodes or uploads the texture may number it here; 0 is none yet.
  unsigned textureId = 0;
  // The part of the texture this sprite covers, in pixels.
  Vector2 pixelSize;
  // The same part in texture coordinates (0..1, origin bottom-left).
  Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
  // Nine-slice borders in the sprite's pixels, drawn one sprite pixel to one
  // canvas unit; zero for a picture that only stretches.
  Borders border;

  [[nodiscard]] bool HasTexture() const { return !textureKey.empty() || textureId != 0; }
  // Width over height of the picture, 1 for one without a size.
  [[nodiscard]] float Aspect() const {
    return pixelSize.x > 0.0f && pixelSize.y > 0.0f ? pixelSize.x / pixelSize.y : 1.0f;
  }
  bool operator==(const Sprite&) const = default;
};

}  // namespace engine
