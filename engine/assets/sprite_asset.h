#pragma once
// A picture decoded for drawing: what `Load<SpriteAsset>` gives for a catalog key
// of kind "picture". The PNG is decoded on the asset worker, so the main thread
// never waits on libpng, and it works the same without a window. The pixels are
// premultiplied by their alpha, the form the interface drawer blends in, so that
// the edges of a scaled or filtered picture never fringe dark or light.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SpriteAsset {
  std::string key;
  int width = 0;
  int height = 0;
  // width * height * 4 bytes of premultiplied RGBA, top row first.
  std::vector<std::uint8_t> pixels;
};

// Decodes a PNG file's bytes into a sprite (without its key); null, with the
// reason in `error`, for bytes that are no readable picture. Thread-safe.
[[nodiscard]] std::shared_ptr<SpriteAsset> DecodeSprite(std::string_view bytes, std::string& error);

}  // namespace engine
