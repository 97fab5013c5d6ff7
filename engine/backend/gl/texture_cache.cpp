/*
 * Turns asset keys into GL textures and keeps them until the cache is destroyed. Get looks a key
 * up in textures_ and on a miss runs Load, which has FileOf resolve the path, decodes the PNG and
 * passes its pixels to Upload. FileOf is static and touches no cache state, so other code can
 * resolve keys by the same rules.
 */
#include "engine/backend/gl/texture_cache.h"

#include "engine/assets/png_file.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"

namespace engine {

TextureCache::~TextureCache() {
  // GL ignores the name 0, so entries of failed loads need no check here.
  for (auto& [key, texture] : textures_) gl_.DeleteTextures(1, &texture);
}

std::optional<std::filesystem::path> TextureCache::FileOf(std::string_view key) {
  const std::filesystem::path relative{std::string(key)};
  if (key.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
  for (const auto& part : relative) {
    // One ".." part rejects the key even where the path would end inside the folder, as in
    // "a/../b".
    if (part == "..") return std::nullopt;
  }
  std::filesystem::path inside = relative;
  if (!relative.has_extension()) inside += ".png";
  // As the catalog does: a shipped file wins, else the one the build made.
  std::filesystem::path shipped = Paths::AssetsPath() / inside;
  std::error_code error;
  if (std::filesystem::exists(shipped, error)) return shipped;
  std::filesystem::path generated = Paths::GeneratedAssetsPath() / inside;
  return std::filesystem::exists(generated, error) ? generated : shipped;
}

GLuint TextureCache::Get(const std::string& key) {
  if (key.empty()) return 0;
  auto it = textures_.find(key);
  // A failed load is stored as 0 too, so its file is not tried again on the next call.
  if (it == textures_.end()) it = textures_.emplace(key, Load(key)).first;
  return it->second;
}

GLuint TextureCache::Load(const std::string& key) const {
  const std::optional<std::filesystem::path> file = FileOf(key);
  if (!file) {
    Log::Warning("Texture '" + key + "' is not a path inside the assets folder; it draws white.");
    return 0;
  }
  std::string error;
  const std::optional<RgbaImage> image = PngFile::Read(*file, /*bottomUp=*/true, error);
  if (!image) {
    Log::Warning("Texture '" + key + "' (" + file->string() + ") cannot be read: " + error +
                 "; it draws white.");
    return 0;
  }
  return Upload(*image);
}

GLuint TextureCache::Upload(const RgbaImage& image) const {
  GLuint texture = 0;
  gl_.GenTextures(1, &texture);
  gl_.BindTexture(GL_TEXTURE_2D, texture);
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // GL puts the first row at v = 0, the bottom of a mesh's uvs, so pictures
  // arrive here bottom row first.
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.pixels.data());
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // The chain is built from level 0, so the pixels must be uploaded first; the minifying filter
  // set below samples it.
  gl_.GenerateMipmap(GL_TEXTURE_2D);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  return texture;
}

}  // namespace engine
