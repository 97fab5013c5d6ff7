#pragma once
// Reading and writing PNG pictures as 8-bit RGBA pixels with straight alpha, for
// sprites, textures and screenshots. Rows run from the top of the picture down
// unless bottomUp is asked for, the order in which OpenGL takes and gives rows.
// The one PNG decoder of the program: the asset worker decodes sprites with it,
// the window backend its textures and screenshots.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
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
  // The most bytes a picture file may have; a compressed picture of kMaxSide a
  // side stays well below it.
  static constexpr std::size_t kMaxFileBytes = 64 * 1024 * 1024;

  // On failure: nothing, and `error` says why. Read goes through ReadWholeFile, so
  // a pipe or folder in the picture's place is refused rather than waited on.
  [[nodiscard]] static std::optional<RgbaImage> Decode(std::string_view bytes, bool bottomUp,
                                                       std::string& error);
  [[nodiscard]] static std::optional<RgbaImage> Read(const std::filesystem::path& file,
                                                     bool bottomUp, std::string& error);
  // Replaces the file whole or leaves it as it was (see WriteWholeFile).
  [[nodiscard]] static bool Write(const std::filesystem::path& file, const RgbaImage& image,
                                  bool bottomUp, std::string& error);
};

}  // namespace engine
