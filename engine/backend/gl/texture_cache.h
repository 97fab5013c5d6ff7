#pragma once
// GL textures by asset key. A key names a PNG file in the shipped assets folder
// ("Pictures/skunk" or "Pictures/skunk.png"); it is read and uploaded when first
// drawn. A key that names no readable picture is logged once and gets no texture,
// so the surface draws as if its picture were white: in its own colour.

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
  explicit TextureCache(const GlFunctions& gl) : gl_(gl) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The file a key names inside the assets folder, or nothing for a key that is
  // empty, absolute or steps out of that folder.
  [[nodiscard]] static std::optional<std::filesystem::path> FileOf(std::string_view key);

  // The texture for a key; 0 (none) for "" and for keys that do not load.
  [[nodiscard]] GLuint Get(const std::string& key);

 private:
  [[nodiscard]] GLuint Upload(const RgbaImage& image) const;
  [[nodiscard]] GLuint Load(const std::string& key) const;

  const GlFunctions& gl_;
  std::unordered_map<std::string, GLuint> textures_;
};

}  // namespace engine
