/*
 * Converts between PNG bytes and RgbaImage through libpng's png_image interface. Read loads a
 * size-limited file and hands its bytes to Decode, while Write encodes into memory and leaves the
 * disk to WriteWholeFile. Failure in either direction fills `error`, and bottomUp only flips the
 * sign of the row stride.
 */
#include "engine/assets/png_file.h"

#include <cstring>
#include <png.h>
#include <utility>

#include "engine/assets/file_read.h"
#include "engine/platform/file_write.h"

namespace engine {

std::optional<RgbaImage> PngFile::Decode(std::string_view bytes, bool bottomUp,
                                         std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // Takes in the header but no pixels yet, so the sides can be checked before any pixel memory is
  // allocated.
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    error = image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
    error = "a picture of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
            " pixels is outside 1 to " + std::to_string(kMaxSide) + " a side";
    png_image_free(&image);
    return std::nullopt;
  }
  // Replaces the file's own format, so that libpng converts to RGBA as it reads. It must come
  // before PNG_IMAGE_SIZE, which derives the byte count from it: 3x2 pixels give 24.
  image.format = PNG_FORMAT_RGBA;
  RgbaImage result;
  result.width = static_cast<int>(image.width);
  result.height = static_cast<int>(image.height);
  result.pixels.resize(PNG_IMAGE_SIZE(image));
  // With a negative stride the buffer starts with the picture's bottom row.
  const png_int_32 stride = (bottomUp ? -1 : 1) * result.width * 4;
  // On success libpng frees its own state here, so only the failure path calls png_image_free.
  if (!png_image_finish_read(&image, nullptr, result.pixels.data(), stride, nullptr)) {
    error = image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  return result;
}

std::optional<RgbaImage> PngFile::Read(const std::filesystem::path& file, bool bottomUp,
                                       std::string& error) {
  FileReadResult read = ReadWholeFile(file, kMaxFileBytes);
  if (!read.ok) {
    error = std::move(read.error);
    return std::nullopt;
  }
  return Decode(read.bytes, bottomUp, error);
}

bool PngFile::Write(const std::filesystem::path& file, const RgbaImage& image, bool bottomUp,
                    std::string& error) {
  // Multiplied as size_t because an int product could overflow. A negative side wraps to a huge
  // value here, but the sign tests refuse it.
  const std::size_t expected =
      static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
  if (image.width <= 0 || image.height <= 0 || image.pixels.size() != expected) {
    error = "the picture has no pixels or the wrong number of them";
    return false;
  }
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  const png_int_32 stride = (bottomUp ? -1 : 1) * image.width * 4;
  // Encoded in memory and written by the game's own writer: libpng's file writer
  // removes the path it was given when a write fails, whatever that path was, and
  // reports every failure as "Write Error".
  std::string bytes(PNG_IMAGE_PNG_SIZE_MAX(png), '\0');
  // Goes in as the room in `bytes`, a worst-case bound, and comes back as the length written, to
  // which the buffer is then cut.
  png_alloc_size_t size = bytes.size();
  if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.pixels.data(), stride,
                                 nullptr)) {
    error = png.message;
    png_image_free(&png);
    return false;
  }
  bytes.resize(size);
  return WriteWholeFile(file, bytes, error);
}

}  // namespace engine
