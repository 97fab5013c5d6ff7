#pragma once
// What a load hands back: the bytes of a file, the text of a text file, or a list
// of either with one entry per reference. Decoded pictures are SpriteAsset
// (sprite_asset.h); sounds are raw file bytes until their decoder exists.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset_kind.h"

namespace engine {

// Any file of the catalog, as read from disk.
struct FileAsset {
  std::string key;
  AssetKind kind = AssetKind::Text;
  std::string bytes;
};

// A text file of the catalog.
struct TextAsset {
  std::string key;
  std::string text;
};

// The result of a list load: entry i belongs to reference i. An entry whose load
// failed is empty, and the others stay usable.
template <typename T>
class AssetList {
 public:
  AssetList() = default;
  explicit AssetList(std::vector<std::shared_ptr<const T>> items) : items_(std::move(items)) {}

  [[nodiscard]] std::size_t Size() const { return items_.size(); }
  [[nodiscard]] bool IsEmpty() const { return items_.empty(); }
  // Null for a failed entry or an index past the end.
  [[nodiscard]] const T* Get(std::size_t index) const {
    return index < items_.size() ? items_[index].get() : nullptr;
  }
  [[nodiscard]] const T* operator[](std::size_t index) const { return Get(index); }
  // Entry `index` shared, to keep beyond the list's load.
  [[nodiscard]] std::shared_ptr<const T> Share(std::size_t index) const {
    return index < items_.size() ? items_[index] : nullptr;
  }

 private:
  std::vector<std::shared_ptr<const T>> items_;
};

}  // namespace engine
