#include "engine/assets/file_read.h"

#include <fstream>
#include <system_error>

namespace engine {

FileReadResult ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes) {
  FileReadResult result;
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (error || !std::filesystem::exists(status)) {
    result.error = "there is no file " + file.string();
    return result;
  }
  // A pipe or a device could block the reader for ever or never end.
  if (!std::filesystem::is_regular_file(status)) {
    result.error = file.string() + " is not a plain file";
    return result;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    result.error = file.string() + " cannot be opened";
    return result;
  }
  const auto expected = std::filesystem::file_size(file, error);
  if (!error && expected > maxBytes) {
    result.error = file.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
    return result;
  }
  if (!error) result.bytes.reserve(static_cast<std::size_t>(expected));
  // Read in pieces up to the cap: the file may have grown since its size was taken.
  char chunk[64 * 1024];
  while (in) {
    in.read(chunk, sizeof chunk);
    const auto count = static_cast<std::size_t>(in.gcount());
    if (result.bytes.size() + count > maxBytes) {
      result.bytes.clear();
      result.error = file.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
      return result;
    }
    result.bytes.append(chunk, count);
  }
  if (in.bad()) {
    result.bytes.clear();
    result.error = file.string() + " cannot be read";
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace engine
