#include "engine/assets/text_resources.h"

#include <array>
#include <fstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/paths.h"

namespace engine {
namespace {

void Fail(std::string_view path, const std::string& reason) {
  Log::Error("Text resource \"" + std::string(path) + "\" cannot be loaded: " + reason);
}

}  // namespace

std::optional<std::filesystem::path> TextResources::FileOf(std::string_view path) {
  const std::filesystem::path relative(path);
  if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
  for (const auto& part : relative) {
    if (part == "..") return std::nullopt;
  }
  std::filesystem::path file = Paths::ResourcesPath() / relative;
  file += kExtension;
  return file;
}

std::optional<TextAsset> TextResources::Load(std::string_view path) {
  const std::optional<std::filesystem::path> file = FileOf(path);
  if (!file) {
    Fail(path, "the path is not inside the resources folder");
    return std::nullopt;
  }
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(*file, error);
  if (status.type() == std::filesystem::file_type::not_found) {
    Fail(path, "there is no file " + file->string());
    return std::nullopt;
  }
  if (error) {
    Fail(path, file->string() + " cannot be reached: " + error.message());
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(status)) {
    Fail(path, file->string() + " is not a plain file");
    return std::nullopt;
  }
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    Fail(path, file->string() + " cannot be opened");
    return std::nullopt;
  }
  // Read in pieces and stop one byte past the limit, so that a file that grows
  // while it is read, or lies about its size, is still caught.
  TextAsset asset{std::string(path), {}};
  std::array<char, 64 * 1024> chunk{};
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    asset.text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    if (asset.text.size() > kMaxBytes) {
      Fail(path, file->string() + " is larger than " + std::to_string(kMaxBytes) + " bytes");
      return std::nullopt;
    }
  }
  if (in.bad()) {
    Fail(path, file->string() + " cannot be read");
    return std::nullopt;
  }
  return asset;
}

}  // namespace engine
