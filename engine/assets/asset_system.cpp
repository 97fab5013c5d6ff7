/*
 * Turns each reference into a request and completes its load handle between frames. Begin settles
 * at once what needs no file (bad keys, templates, pictures already held) and has AwaitRead queue
 * the rest with the reader. DeliverCompleted then passes finished reads through Distribute and
 * runs the finish of every request that is due. Failures take the same path, so a bad key is also
 * reported no sooner than the next frame. Requests and reads name each other by id, not by
 * pointer, so a request can go while its read is still under way.
 */
#include "engine/assets/asset_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Game time is a sum of frame steps; this absorbs its rounding, as the sequences do.
constexpr double kTimeTolerance = 1e-7;

}  // namespace

AssetSystem::AssetSystem(World& world) : world_(world) {
  catalog_.ReadFile(Paths::AssetsPath() / "catalog.json");
  catalog_.SetGeneratedRoot(Paths::GeneratedAssetsPath());
}

AssetSystem::~AssetSystem() = default;

LoadHandle<GameObject> AssetSystem::Instantiate(const AssetRef& ref) {
  return StartInstantiate(ref, Placement{});
}

LoadHandle<GameObject> AssetSystem::Instantiate(const AssetRef& ref, GameObject& parent) {
  Placement placement;
  // Kept apart from the Ref, which gives null once the parent is gone: without the flag, a lost
  // parent would look like none asked for and the instance would land at the top of the scene.
  placement.hasParent = true;
  placement.parent = parent;
  return StartInstantiate(ref, placement);
}

LoadHandle<GameObject> AssetSystem::Instantiate(const AssetRef& ref, Vector3 position,
                                                Quaternion rotation, GameObject* parent) {
  Placement placement;
  placement.hasParent = parent != nullptr;
  placement.parent = parent;
  placement.hasPose = true;
  placement.position = position;
  placement.rotation = rotation;
  return StartInstantiate(ref, placement);
}

LoadHandle<GameObject> AssetSystem::StartInstantiate(const AssetRef& ref, Placement placement) {
  auto op = std::make_shared<detail::LoadOperation<GameObject>>(ledger_);
  Request& request = Begin(std::span(&ref, 1), &AssetTraits<ObjectTemplate>::Accepts,
                           AssetTraits<ObjectTemplate>::kWhat, nullptr, op);
  request.finish = [op, placement, world = &world_](Request& done) {
    detail::LoadedItem& item = done.items.front();
    if (!item.ok) {
      Complete(op, LoadStatus::Failed, {}, item.error);
      return;
    }
    GameObject* parent = placement.parent.Get();
    if (placement.hasParent && (!parent || parent->IsBeingDestroyed())) {
      // An instance under a dying parent would only go with it at the end of the frame.
      std::string error = "its parent was destroyed before the template was in";
      // Logged here because DeliverCompleted warns only about items that failed, and this one
      // loaded well.
      Log::Warning("Template '" + item.key + "' was not instantiated: " + error + ".");
      Complete(op, LoadStatus::Failed, {}, std::move(error));
      return;
    }
    // Not null here: Begin sets ok on a template item only when it has its object.
    const ObjectTemplate& objectTemplate = *item.objectTemplate;
    GameObject* instance = nullptr;
    if (placement.hasPose) {
      instance =
          &objectTemplate.Instantiate(*world, placement.position, placement.rotation, parent);
    } else if (parent) {
      instance = &objectTemplate.Instantiate(*parent);
    } else {
      instance = &objectTemplate.Instantiate(*world);
    }
    Complete(op, LoadStatus::Succeeded, Ref<GameObject>(instance), "");
  };
  return LoadHandle<GameObject>(op);
}

// Makes one item per reference, in the same order. The caller must set finish before the next
// delivery, which calls it unchecked. An empty list waits for no read and is due on the next
// frame.
AssetSystem::Request& AssetSystem::Begin(std::span<const AssetRef> refs, bool (*accepts)(AssetKind),
                                         std::string_view wanted, AssetDecoder decode,
                                         std::shared_ptr<detail::LoadOperationBase> op) {
  const FrameClock& clock = world_.Clock();
  auto request = std::make_unique<Request>();
  request->id = ++nextRequest_;
  request->op = std::move(op);
  // Never within the frame that asked: completion always comes between frames.
  request->earliestFrame = clock.FrameCount() + 1;
  request->earliestTime = clock.Time();
  request->items.resize(refs.size());

  for (std::size_t i = 0; i < refs.size(); ++i) {
    const AssetRef& ref = refs[i];
    detail::LoadedItem& item = request->items[i];
    item.key = ref.key;
    const LoadDelay delay = catalog_.DelayOf(ref.key);
    // The slowest item decides for the whole request: asked on frame 10 with delays of 0 and 3
    // frames, it goes from 11 to 14.
    request->earliestFrame =
        std::max(request->earliestFrame, clock.FrameCount() + 1 + delay.frames);
    request->earliestTime = std::max(request->earliestTime, clock.Time() + delay.seconds);

    const CatalogEntry* entry = ref.IsValid() ? catalog_.Find(ref.key) : nullptr;
    // The first reason that applies is kept. A failed item adds nothing to readsLeft, so it never
    // holds up the others.
    if (!ref.IsValid()) {
      item.error = "the reference has no key";
    } else if (catalog_.IsSetToFail(ref.key)) {
      item.error = "it is set to fail by a test";
    } else if (!entry) {
      item.error = "it is not in the asset catalog";
    } else if (!accepts(entry->kind)) {
      item.error =
          "it is a " + std::string(AssetKindName(entry->kind)) + ", not " + std::string(wanted);
    } else if (entry->kind == AssetKind::Template) {
      item.kind = AssetKind::Template;
      item.objectTemplate = entry->objectTemplate;
      item.ok = item.objectTemplate != nullptr;
      if (!item.ok)
        item.error = "the catalog names it as a template, but no factory is registered for it";
    } else {
      item.kind = entry->kind;
      if (!TakeHeldPicture(item, decode)) {
        // Counted per item, not per file: a key listed twice in one request joins one read but
        // waits twice, and Distribute counts it down twice.
        AwaitRead(*entry, ref.key, decode, {request->id, i});
        ++request->readsLeft;
      }
    }
  }
  Request& placed = *request;
  requests_.emplace(placed.id, std::move(request));
  return placed;
}

// The decoder tells what the key is being loaded as. A picture loaded as a plain file has no
// decoder and must still be read for its bytes.
bool AssetSystem::TakeHeldPicture(detail::LoadedItem& item, AssetDecoder decode) const {
  if (decode != AssetTraits<SpriteAsset>::kDecode) return false;
  std::shared_ptr<const SpriteAsset> held = pictures_.Find(item.key);
  if (!held) return false;
  item.ok = true;
  // Sharing ownership from now on keeps the sprite alive until delivery, even if the load that
  // held it is released first.
  item.decoded = std::move(held);
  return true;
}

void AssetSystem::AwaitRead(const CatalogEntry& entry, const std::string& key, AssetDecoder decode,
                            Waiting waiting) {
  // Key and decoder must both match: the same picture loaded as a file and as a sprite takes two
  // reads, since only one of them is decoded.
  for (auto& [id, read] : reads_) {
    if (read.key == key && read.decode == decode) {
      read.waiting.push_back(waiting);
      return;
    }
  }
  const std::uint64_t id = ++nextRead_;
  reads_.emplace(id, Read{key, decode, {waiting}});
  reader_.Submit({id, key, catalog_.FullPath(entry), kMaxAssetFileBytes, decode});
}

// Taking the read out of the table first means that a later load of the key starts a new read
// instead of joining one already handed out.
void AssetSystem::Distribute(AssetReader::Finished& done) {
  auto node = reads_.extract(done.id);
  if (node.empty()) return;
  const std::vector<Waiting>& waiting = node.mapped().waiting;
  for (std::size_t i = 0; i < waiting.size(); ++i) {
    const auto it = requests_.find(waiting[i].request);
    if (it == requests_.end()) continue;  // released meanwhile
    detail::LoadedItem& item = it->second->items[waiting[i].item];
    item.ok = done.read.ok;
    // Each load has bytes of its own; the last takes them.
    item.bytes = i + 1 == waiting.size() ? std::move(done.read.bytes) : done.read.bytes;
    item.decoded = done.decoded;
    item.error = done.read.error;
    // Failed reads count down too; otherwise their request would never be delivered to report the
    // error.
    --it->second->readsLeft;
  }
}

void AssetSystem::DeliverCompleted() {
  if (waitForReads_) reader_.WaitUntilIdle();
  for (AssetReader::Finished& done : reader_.TakeFinished()) Distribute(done);

  const FrameClock& clock = world_.Clock();
  std::vector<std::uint64_t> ready;
  for (auto it = requests_.begin(); it != requests_.end();) {
    const Request& request = *it->second;
    // Only the request is dropped; its read runs on, and Distribute skips the items whose request
    // is gone.
    if (request.op->IsReleased()) {
      it = requests_.erase(it);
      continue;
    }
    // Ten steps of 0.1 add up to slightly less than 1.0, so without the tolerance a delay of one
    // second could end a frame late.
    if (request.readsLeft == 0 && clock.FrameCount() >= request.earliestFrame &&
        clock.Time() + kTimeTolerance >= request.earliestTime) {
      ready.push_back(it->first);
    }
    ++it;
  }

  // In the order asked for. A completion handler may start or release loads, so
  // each request leaves the table before its handlers run.
  for (const std::uint64_t id : ready) {
    // Loads started by a handler are not among the gathered ids and wait for a later delivery.
    const auto it = requests_.find(id);
    if (it == requests_.end()) continue;
    std::unique_ptr<Request> request = std::move(it->second);
    requests_.erase(it);
    // Checked again because a handler run earlier in this loop may have released this load.
    // Finishing it anyway could make an instance that no handle would destroy.
    if (request->op->IsReleased()) continue;
    for (const detail::LoadedItem& item : request->items) {
      if (!item.ok) Log::Warning("Asset '" + item.key + "' failed to load: " + item.error + ".");
    }
    request->finish(*request);
  }
}

}  // namespace engine
