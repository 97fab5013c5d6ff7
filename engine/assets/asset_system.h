#pragma once
// The asset system of one world: it loads catalog keys through references into
// load handles, makes instances of templates by reference, and counts the handles
// still alive. Files are read on a worker thread; every completion is delivered
// on the main thread between frames, when the world calls DeliverCompleted.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/asset_catalog.h"
#include "engine/assets/asset_reader.h"
#include "engine/assets/asset_ref.h"
#include "engine/assets/decoded_pictures.h"
#include "engine/assets/load_handle.h"
#include "engine/assets/loaded_assets.h"
#include "engine/assets/object_template.h"
#include "engine/assets/sprite_asset.h"
#include "engine/core/math.h"
#include "engine/scene/ref.h"

namespace engine {

class GameObject;
class World;

namespace detail {

// One reference of a request, and what became of it.
struct LoadedItem {
  std::string key;
  AssetKind kind = AssetKind::Text;
  bool ok = false;
  std::string error;
  std::string bytes;
  // What the worker's decoder made of the bytes, for kinds that are decoded;
  // every load of the key that shared its read holds the same.
  std::shared_ptr<const void> decoded;
  std::shared_ptr<const ObjectTemplate> objectTemplate;
};

}  // namespace detail

// What a key can be loaded as; a key of another kind fails to load. A kind with
// a decoder is decoded on the worker thread (SpriteAsset here, AudioClip in
// engine/audio/audio_clip_asset.h) into the whole asset, named by its key: what one
// read decoded is shared by every load of the key that waited for it.
template <typename T>
struct AssetTraits;

template <>
struct AssetTraits<FileAsset> {
  static constexpr std::string_view kWhat = "a file";
  static constexpr AssetDecoder kDecode = nullptr;
  static bool Accepts(AssetKind kind) { return kind != AssetKind::Template; }
  static std::shared_ptr<const FileAsset> Make(detail::LoadedItem& item) {
    return std::make_shared<const FileAsset>(FileAsset{item.key, item.kind, std::move(item.bytes)});
  }
};

template <>
struct AssetTraits<TextAsset> {
  static constexpr std::string_view kWhat = "a text";
  static constexpr AssetDecoder kDecode = nullptr;
  static bool Accepts(AssetKind kind) { return kind == AssetKind::Text; }
  static std::shared_ptr<const TextAsset> Make(detail::LoadedItem& item) {
    return std::make_shared<const TextAsset>(TextAsset{item.key, std::move(item.bytes)});
  }
};

template <>
struct AssetTraits<ObjectTemplate> {
  static constexpr std::string_view kWhat = "a template";
  static constexpr AssetDecoder kDecode = nullptr;
  static bool Accepts(AssetKind kind) { return kind == AssetKind::Template; }
  static std::shared_ptr<const ObjectTemplate> Make(detail::LoadedItem& item) {
    return item.objectTemplate;
  }
};

template <>
struct AssetTraits<SpriteAsset> {
  static constexpr std::string_view kWhat = "a picture";
  static bool Accepts(AssetKind kind) { return kind == AssetKind::Picture; }
  static std::shared_ptr<const void> Decode(std::string_view key, std::string_view bytes,
                                            std::string& error) {
    std::shared_ptr<SpriteAsset> sprite = DecodeSprite(bytes, error);
    if (sprite) sprite->key = key;
    return sprite;
  }
  static constexpr AssetDecoder kDecode = &Decode;
  static std::shared_ptr<const SpriteAsset> Make(detail::LoadedItem& item) {
    return std::static_pointer_cast<const SpriteAsset>(item.decoded);
  }
};

class AssetSystem {
 public:
  static constexpr std::size_t kMaxAssetFileBytes = 64 * 1024 * 1024;

  // Reads the catalog file of the assets folder (Paths::AssetsPath()).
  explicit AssetSystem(World& world);
  AssetSystem(const AssetSystem&) = delete;
  AssetSystem& operator=(const AssetSystem&) = delete;
  ~AssetSystem();

  [[nodiscard]] AssetCatalog& Catalog() { return catalog_; }
  [[nodiscard]] const AssetCatalog& Catalog() const { return catalog_; }

  // Loads one asset as T (FileAsset, TextAsset, SpriteAsset, ObjectTemplate, or
  // AudioClip with engine/audio/audio_clip_asset.h).
  template <typename T>
  [[nodiscard]] LoadHandle<T> Load(const AssetRef& ref);
  // Loads several assets as one request: it completes once, when all are in.
  // Entry i of the result belongs to reference i; a failed entry is empty, the
  // others are kept, and the status is Failed if any entry failed.
  template <typename T>
  [[nodiscard]] LoadHandle<AssetList<T>> LoadList(std::span<const AssetRef> refs);

  // Makes an instance of a template once it is in. Releasing the handle destroys
  // the instance. At the top of the active scene, at the template's own placement:
  [[nodiscard]] LoadHandle<GameObject> Instantiate(const AssetRef& ref);
  // As a child of parent, keeping the template's placement relative to it:
  [[nodiscard]] LoadHandle<GameObject> Instantiate(const AssetRef& ref, GameObject& parent);
  // At a world position and rotation, under parent if one is given:
  [[nodiscard]] LoadHandle<GameObject> Instantiate(const AssetRef& ref, Vector3 position,
                                                   Quaternion rotation,
                                                   GameObject* parent = nullptr);

  // The sprites that loads hold now, for the drawer (see DecodedPictures).
  [[nodiscard]] const DecodedPictures& Pictures() const { return pictures_; }

  // Loads started and not yet released, completed or not.
  [[nodiscard]] std::size_t LiveHandleCount() const { return ledger_->live; }
  // Requests not yet delivered.
  [[nodiscard]] std::size_t PendingCount() const { return requests_.size(); }

  // When on, each delivery first waits for the files asked for so far, so that the
  // frame a load completes on does not hang on the disk: tests and scripted runs
  // then play the same way every time.
  void SetWaitForReads(bool wait) { waitForReads_ = wait; }

  // Completes, on the calling (main) thread, every request whose files are read
  // and whose delay is over. The world calls it once per frame, before starting
  // new components.
  void DeliverCompleted();

 private:
  struct Request {
    std::uint64_t id = 0;
    std::vector<detail::LoadedItem> items;
    std::size_t readsLeft = 0;
    std::int64_t earliestFrame = 0;
    double earliestTime = 0.0;
    std::shared_ptr<detail::LoadOperationBase> op;
    std::function<void(Request&)> finish;
  };
  // An item of a request that waits for a read.
  struct Waiting {
    std::uint64_t request = 0;
    std::size_t item = 0;
  };
  // One file read, with every item that waits for it: loads of a key asked for
  // while its read is under way join that read rather than read the file again
  // (in a browser, fetch it again).
  struct Read {
    std::string key;
    AssetDecoder decode = nullptr;
    std::vector<Waiting> waiting;
  };
  struct Placement {
    bool hasParent = false;
    Ref<GameObject> parent;
    bool hasPose = false;
    Vector3 position;
    Quaternion rotation;
  };

  Request& Begin(std::span<const AssetRef> refs, bool (*accepts)(AssetKind),
                 std::string_view wanted, AssetDecoder decode,
                 std::shared_ptr<detail::LoadOperationBase> op);
  LoadHandle<GameObject> StartInstantiate(const AssetRef& ref, Placement placement);
  // Fills the item with the sprite that a load of its key holds now, if it is to
  // be decoded as one: a picture already held is not read again.
  bool TakeHeldPicture(detail::LoadedItem& item, AssetDecoder decode) const;
  // Has the item wait for its key's read, starting one when none is under way.
  void AwaitRead(const CatalogEntry& entry, const std::string& key, AssetDecoder decode,
                 Waiting waiting);
  // Gives what a read brought to every request item that still waits for it.
  void Distribute(AssetReader::Finished& done);

  template <typename T>
  static void Complete(const std::shared_ptr<detail::LoadOperation<T>>& op, LoadStatus status,
                       typename detail::LoadedValue<T>::Stored value, std::string error) {
    op->status = status;
    op->result = std::move(value);
    op->error = std::move(error);
    op->completed.Invoke(LoadHandle<T>(op));
    op->completed.Clear();
  }

  // Sprites are made known to the drawer as they are delivered; other kinds are not.
  static void Publish(DecodedPictures& pictures, const std::shared_ptr<const SpriteAsset>& sprite) {
    pictures.Publish(sprite);
  }
  template <typename T>
  static void Publish(DecodedPictures& /*pictures*/, const std::shared_ptr<const T>& /*asset*/) {}

  World& world_;
  AssetCatalog catalog_;
  DecodedPictures pictures_;
  std::shared_ptr<detail::HandleLedger> ledger_ = std::make_shared<detail::HandleLedger>();
  std::map<std::uint64_t, std::unique_ptr<Request>> requests_;
  std::uint64_t nextRequest_ = 0;
  std::map<std::uint64_t, Read> reads_;
  std::uint64_t nextRead_ = 0;
  bool waitForReads_ = false;
  // Last, so that the worker stops before the requests it reads for go.
  AssetReader reader_;
};

template <typename T>
LoadHandle<T> AssetSystem::Load(const AssetRef& ref) {
  auto op = std::make_shared<detail::LoadOperation<T>>(ledger_);
  Request& request = Begin(std::span(&ref, 1), &AssetTraits<T>::Accepts, AssetTraits<T>::kWhat,
                           AssetTraits<T>::kDecode, op);
  request.finish = [op, pictures = &pictures_](Request& done) {
    detail::LoadedItem& item = done.items.front();
    if (item.ok) {
      std::shared_ptr<const T> asset = AssetTraits<T>::Make(item);
      Publish(*pictures, asset);
      Complete(op, LoadStatus::Succeeded, std::move(asset), "");
    } else {
      Complete(op, LoadStatus::Failed, {}, item.error);
    }
  };
  return LoadHandle<T>(op);
}

template <typename T>
LoadHandle<AssetList<T>> AssetSystem::LoadList(std::span<const AssetRef> refs) {
  auto op = std::make_shared<detail::LoadOperation<AssetList<T>>>(ledger_);
  Request& request =
      Begin(refs, &AssetTraits<T>::Accepts, AssetTraits<T>::kWhat, AssetTraits<T>::kDecode, op);
  request.finish = [op, pictures = &pictures_](Request& done) {
    std::vector<std::shared_ptr<const T>> entries;
    entries.reserve(done.items.size());
    std::size_t failed = 0;
    std::string firstError;
    for (detail::LoadedItem& item : done.items) {
      if (item.ok) {
        entries.push_back(AssetTraits<T>::Make(item));
        Publish(*pictures, entries.back());
        continue;
      }
      entries.push_back(nullptr);
      if (failed++ == 0) firstError = "'" + item.key + "': " + item.error;
    }
    std::string error;
    if (failed > 0) {
      error = std::to_string(failed) + " of " + std::to_string(done.items.size()) +
              " entries failed; the first, " + firstError;
    }
    Complete(op, failed == 0 ? LoadStatus::Succeeded : LoadStatus::Failed,
             std::make_shared<const AssetList<T>>(std::move(entries)), std::move(error));
  };
  return LoadHandle<AssetList<T>>(op);
}

}  // namespace engine
