/*
 * Maps a resource path to a .txt file under the resources folder and reads it whole, logging one
 * error and returning nothing when the path or the read is refused.
 */
#include "engine/assets/text_resources.h"

#include <utility>

#include "engine/assets/file_read.h"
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
  // Joining a path that has its own root, such as C:name on Windows, could replace the resources
  // folder instead of extending it.
  if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
  // Compared part by part: "a..b" passes, while "a/../b" is refused although it would stay inside.
  for (const auto& part : relative) {
    if (part == "..") return std::nullopt;
  }
  std::filesystem::path file = Paths::ResourcesPath() / relative;
  // Appended rather than replaced, so "a.b" becomes "a.b.txt".
  file += kExtension;
  return file;
}

std::optional<TextAsset> TextResources::Load(std::string_view path) {
  const std::optional<std::filesystem::path> file = FileOf(path);
  if (!file) {
    Fail(path, "the path is not inside the resources folder");
    return std::nullopt;
  }
  FileReadResult read = ReadWholeFile(*file, kMaxBytes);
  if (!read.ok) {
    Fail(path, read.error);
    return std::nullopt;
  }
  TextAsset asset{std::string(path), std::move(read.bytes)};
  return asset;
}

}  // namespace engine
