#pragma once
// What a catalog key stands for: a file of some kind, or an object template.
// The kind decides what a key can be loaded as.

#include <optional>
#include <string_view>

namespace engine {

enum class AssetKind { Text, Picture, Sound, Template };

[[nodiscard]] constexpr std::string_view AssetKindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Text:
      return "text";
    case AssetKind::Picture:
      return "picture";
    case AssetKind::Sound:
      return "sound";
    case AssetKind::Template:
      return "template";
  }
  return "?";
}

// The kind named as the catalog file writes it, or none for an unknown word.
[[nodiscard]] constexpr std::optional<AssetKind> AssetKindFromName(std::string_view name) {
  for (AssetKind kind :
       {AssetKind::Text, AssetKind::Picture, AssetKind::Sound, AssetKind::Template}) {
    if (AssetKindName(kind) == name) return kind;
  }
  return std::nullopt;
}

}  // namespace engine
