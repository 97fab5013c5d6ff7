#pragma once
// GL textures by asset key. A key names a PNG file in the shipped assets folder
// ("Pictures/skunk" or "Pictures/skunk.png"); it is read and uploaded when first
// drawn. A key that names no readable picture is logged once and draws white, the
// colour a missing picture leaves the surface's own colour untouched by.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/backend/gl/gl_functions.h"

namespace engine {

struct RgbaImage;

class TextureCache {
 public:
  explicit TextureCache(const GlFunctions& gl);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The file a key names inside the assets folder, or nothing for a key that is
  // empty, absolute or steps out of that folder.
  [[nodiscard]] static std::optional<std::filesystem::path> FileOf(std::string_view key);

  [[nodiscard]] GLuint White() const { return white_; }
  // The texture for a key; White() for "" and for keys that do not load.
  [[nodiscard]] GLuint Get(const std::string& key);

 private:
  [[nodiscard]] GLuint Upload(const RgbaImage& image, bool mipmaps) const;
  [[nodiscard]] GLuint Load(const std::string& key) const;

  const GlFunctions& gl_;
  GLuint white_ = 0;
  std::unordered_map<std::string, GLuint> textures_;
};

}  // namespace engine
