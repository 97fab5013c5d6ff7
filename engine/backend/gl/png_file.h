#pragma once
// Reading and writing PNG pictures as 8-bit RGBA pixels, for textures and
// screenshots. Rows run from the top of the picture down unless bottomUp is asked
// for, the order in which OpenGL takes and gives rows.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4
};

class PngFile {
 public:
  // Pictures larger than this either way are refused rather than decoded: no
  // texture the game ships comes near it, and a broken header could ask for gigabytes.
  static constexpr int kMaxSide = 8192;

  // On failure: nothing, and `error` says why. Write replaces the file whole or
  // leaves it as it was (see WriteWholeFile).
  [[nodiscard]] static std::optional<RgbaImage> Read(const std::filesystem::path& file,
                                                     bool bottomUp, std::string& error);
  [[nodiscard]] static bool Write(const std::filesystem::path& file, const RgbaImage& image,
                                  bool bottomUp, std::string& error);
};

}  // namespace engine
