/*
 * Merges the entries of a catalog file with the templates registered from code into one table of
 * keys. Registrations are also kept apart in factories_, from which Reset rebuilds the table
 * before each read, so reading and registering may come in either order. When a file entry and a
 * template claim the same key, the file entry wins both ways round. The delays and failures set
 * for tests live in their own maps and survive a new read.
 */
#include "engine/assets/asset_catalog.h"

#include <optional>
#include <system_error>
#include <utility>

#include "engine/assets/file_read.h"
#include "engine/assets/json_record.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// The catalog's shape is an object of objects; anything deeper is damage.
constexpr int kMaxDepth = 8;

// Why a catalog path is refused, or "" for a path that stays inside the assets folder.
std::string UnsafePathReason(const std::string& text) {
  if (text.empty()) return "its path is empty";
  if (text.size() > AssetCatalog::kMaxPathLength)
    return "its path is longer than " + std::to_string(AssetCatalog::kMaxPathLength) +
           " characters";
  // The system calls would stop at the NUL and open a different file.
  if (text.find('\0') != std::string::npos) return "its path holds a NUL character";
  const std::filesystem::path path(text);
  // A path can have a root without being absolute: on Windows "C:x" has only a root name and "\x"
  // only a root directory. Joining either to the assets folder could discard that folder, so each
  // form is refused.
  if (path.is_absolute() || path.has_root_name() || path.has_root_directory())
    return "its path \"" + text + "\" is absolute, and paths must stay inside the assets folder";
  // Whole components are compared, so a name like "a..b" passes, while "a/../b" is refused even
  // though it would end up inside.
  for (const auto& part : path) {
    if (part == "..")
      return "its path \"" + text +
             "\" climbs out with \"..\", and paths must stay inside the assets folder";
  }
  return "";
}

}  // namespace

bool AssetCatalog::ReadFile(const std::filesystem::path& file) {
  const FileReadResult read = ReadWholeFile(file, kMaxFileBytes);
  if (!read.ok) {
    // Entries of an earlier file must not outlive a failed read. The root moves to the new folder
    // all the same.
    Reset(file.parent_path());
    Log::Error("The asset catalog cannot be read: " + read.error + ". The catalog lists no files.");
    return false;
  }
  return ReadText(read.bytes, file.parent_path(), file.string());
}

bool AssetCatalog::ReadText(std::string_view text, const std::filesystem::path& root,
                            std::string_view origin) {
  // Clearing comes before parsing, so each early return below leaves just the registered
  // templates.
  Reset(root);
  const auto damaged = [origin](const std::string& why) {
    Log::Error("The asset catalog " + std::string(origin) + " is damaged: " + why +
               ". The catalog lists no files.");
    return false;
  };
  JsonParseResult parsed = ParseJson(text, JsonLimits{kMaxFileBytes, kMaxDepth});
  if (!parsed.value) return damaged(parsed.error);
  const JsonRecord& document = *parsed.value;
  if (!document.is_object()) return damaged("it is not a JSON object");
  const auto version = document.find("version");
  // The type is tested before get, so a version written as text, such as "1", is reported as
  // damage and never converted.
  if (version == document.end() || !version->is_number_integer() ||
      version->get<long long>() != kVersion)
    return damaged("its \"version\" is not " + std::to_string(kVersion));
  const auto assets = document.find("assets");
  if (assets == document.end() || !assets->is_object())
    return damaged("its \"assets\" is not an object");
  // Too many entries refuse the whole file before the first is added; the table is never filled up
  // to the limit and cut off there.
  if (assets->size() > kMaxEntries)
    return damaged("it has " + std::to_string(assets->size()) + " entries, more than " +
                   std::to_string(kMaxEntries));

  for (const auto& item : assets->items()) {
    // Named copies, not structured bindings, so that the lambda below may capture them.
    const std::string& key = item.key();
    const auto& value = item.value();
    const auto skip = [&origin, &key](const std::string& why) {
      Log::Warning("Asset catalog entry '" + key + "' in " + std::string(origin) +
                   " is skipped: " + why + ".");
    };
    if (key.empty() || key.size() > kMaxKeyLength) {
      skip("its key is empty or longer than " + std::to_string(kMaxKeyLength) + " characters");
      continue;
    }
    if (!value.is_object()) {
      skip("it is not an object");
      continue;
    }
    const auto kindField = value.find("kind");
    // A missing kind, one that is not text and an unknown word all become nullopt and share one
    // warning.
    const std::optional<AssetKind> kind = kindField != value.end() && kindField->is_string()
                                              ? AssetKindFromName(kindField->get<std::string>())
                                              : std::nullopt;
    if (!kind) {
      skip("its \"kind\" is not one of text, picture, sound, template");
      continue;
    }
    // Templates need no path. If no factory is registered yet, the entry holds null until
    // RegisterTemplate fills it in, so the key is already known.
    if (*kind == AssetKind::Template) {
      const auto factory = factories_.find(key);
      AddTemplateEntry(key, factory != factories_.end() ? factory->second : nullptr);
      continue;
    }
    const auto pathField = value.find("path");
    if (pathField == value.end() || !pathField->is_string()) {
      skip("it has no \"path\" text");
      continue;
    }
    const std::string path = pathField->get<std::string>();
    if (const std::string why = UnsafePathReason(path); !why.empty()) {
      skip(why);
      continue;
    }
    // Reset has already listed the template under this key, and the assignment below overwrites
    // it. The factory stays in factories_, so the template comes back if a later catalog no longer
    // names the key.
    if (factories_.contains(key)) {
      Log::Warning("Asset '" + key + "' is a " + std::string(AssetKindName(*kind)) + " in " +
                   std::string(origin) + " and also a registered template; the file is used.");
    }
    entries_[key] = CatalogEntry{*kind, std::filesystem::path(path), nullptr};
  }
  return true;
}

void AssetCatalog::RegisterTemplate(std::string key, TemplateFactory factory) {
  if (key.empty() || !factory) {
    Log::Warning("A template needs a key and a factory; the registration of '" + key +
                 "' is ignored.");
    return;
  }
  auto objectTemplate = std::make_shared<const ObjectTemplate>(key, std::move(factory));
  // Recorded even when a file entry holds the key, because the next Reset lists templates from
  // this map. The key is copied above since it is still needed here.
  factories_[key] = objectTemplate;
  if (const auto it = entries_.find(key);
      it != entries_.end() && it->second.kind != AssetKind::Template) {
    Log::Warning("Asset '" + key + "' is a " + std::string(AssetKindName(it->second.kind)) +
                 " in the catalog file; the template registered under the same key is not used.");
    return;
  }
  AddTemplateEntry(key, objectTemplate);
}

std::filesystem::path AssetCatalog::FullPath(const CatalogEntry& entry) const {
  std::filesystem::path shipped = root_ / entry.path;
  if (generatedRoot_.empty()) return shipped;
  // With an error_code, exists reports a failed query as false where it would otherwise throw, so
  // an unreadable location counts as a file that is not there. The disk is asked on each call, and
  // a file that appears later is picked up.
  std::error_code error;
  if (std::filesystem::exists(shipped, error)) return shipped;
  std::filesystem::path generated = generatedRoot_ / entry.path;
  return std::filesystem::exists(generated, error) ? generated : shipped;
}

// The pointer leads into the map: adding other keys leaves it valid, but the next ReadFile or
// ReadText clears the entries and leaves it dangling.
const CatalogEntry* AssetCatalog::Find(std::string_view key) const {
  const auto it = entries_.find(key);
  return it != entries_.end() ? &it->second : nullptr;
}

void AssetCatalog::SetDelay(std::string key, LoadDelay delay) {
  // Each part is corrected by itself: -2 frames with 0.5 seconds becomes 0 frames with 0.5
  // seconds.
  if (delay.frames < 0 || delay.seconds < 0.0) {
    Log::Warning("A load delay cannot be negative; the delay of '" + key + "' counts from 0.");
    if (delay.frames < 0) delay.frames = 0;
    if (delay.seconds < 0.0) delay.seconds = 0.0;
  }
  delays_[std::move(key)] = delay;
}

void AssetCatalog::SetFailure(std::string key, bool fail) {
  if (fail) {
    failures_.insert(std::move(key));
  } else {
    failures_.erase(key);
  }
}

void AssetCatalog::ClearTestSeams() {
  delays_.clear();
  failures_.clear();
}

LoadDelay AssetCatalog::DelayOf(std::string_view key) const {
  const auto it = delays_.find(key);
  // A key without a delay gets the default of 0 frames and 0 seconds, and the lookup adds nothing
  // to the map.
  return it != delays_.end() ? it->second : LoadDelay{};
}

bool AssetCatalog::IsSetToFail(std::string_view key) const { return failures_.contains(key); }

void AssetCatalog::Reset(const std::filesystem::path& root) {
  root_ = root;
  entries_.clear();
  // Unregistered templates named by the old file vanish here, since factories_ does not hold them.
  for (const auto& [key, objectTemplate] : factories_) AddTemplateEntry(key, objectTemplate);
}

void AssetCatalog::AddTemplateEntry(const std::string& key,
                                    const std::shared_ptr<const ObjectTemplate>& objectTemplate) {
  entries_[key] = CatalogEntry{AssetKind::Template, {}, objectTemplate};
}

}  // namespace engine
