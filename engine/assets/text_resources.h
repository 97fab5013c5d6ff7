#pragma once
// The resource store for plain-text assets shipped with the app. A resource is
// named by a path relative to the resources folder and without extension:
// "Translations/keys" is the file resources/Translations/keys.txt.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/loaded_assets.h"

namespace engine {

class TextResources {
 public:
  // Texts are tables and records, never media: anything larger is a broken file.
  static constexpr std::size_t kMaxBytes = 1024 * 1024;
  static constexpr std::string_view kExtension = ".txt";

  // The file behind a resource path, or nothing for a path that is empty, absolute
  // or steps out of the resources folder.
  [[nodiscard]] static std::optional<std::filesystem::path> FileOf(std::string_view path);

  // Reads the whole text at once, as its bytes are: no decoding, no line-end
  // changes; the asset's key is the resource path. On failure: nothing, and one error line that
  // names the resource, the file and the reason.
  [[nodiscard]] static std::optional<TextAsset> Load(std::string_view path);
};

}  // namespace engine
