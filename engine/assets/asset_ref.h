#pragma once
// A reference to one streamed asset, by its catalog key. References are plain
// configuration values: they say what to load, not whether it is loaded; the
// asset system turns them into load handles.

#include <string>
#include <utility>
#include <vector>

namespace engine {

struct AssetRef {
  std::string key;

  AssetRef() = default;
  explicit AssetRef(std::string assetKey) : key(std::move(assetKey)) {}

  // A reference with no key names nothing; loading it fails.
  [[nodiscard]] bool IsValid() const { return !key.empty(); }
  bool operator==(const AssetRef&) const = default;
};

// Several references that load as one request with one handle.
using AssetRefList = std::vector<AssetRef>;

}  // namespace engine
