/*
 * Has PngFile::Decode turn the bytes into straight-alpha pixels, moves them into a sprite and
 * premultiplies the colours in place, leaving the key empty.
 */
#include "engine/assets/sprite_asset.h"

#include <cstddef>
#include <optional>
#include <utility>

#include "engine/assets/png_file.h"

namespace engine {

std::shared_ptr<SpriteAsset> DecodeSprite(std::string_view bytes, std::string& error) {
  std::optional<RgbaImage> image = PngFile::Decode(bytes, /*bottomUp=*/false, error);
  if (!image) return nullptr;
  auto sprite = std::make_shared<SpriteAsset>();
  sprite->width = image->width;
  sprite->height = image->height;
  sprite->pixels = std::move(image->pixels);
  std::vector<std::uint8_t>& pixels = sprite->pixels;
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
    const unsigned alpha = pixels[i + 3];
    if (alpha == 255) continue;
    // Alpha itself stays as it is. A colour of 201 at alpha 128 gives (25728 + 127) / 255 = 101,
    // and at alpha 0 it becomes 0.
    for (std::size_t c = 0; c < 3; ++c) {
      // Rounded, so that 255 * a / 255 gives a back exactly.
      pixels[i + c] = static_cast<std::uint8_t>((pixels[i + c] * alpha + 127) / 255);
    }
  }
  return sprite;
}

}  // namespace engine
