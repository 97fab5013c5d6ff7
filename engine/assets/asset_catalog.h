#pragma once
// The asset catalog: which keys exist and what each stands for. File entries
// (pictures, sounds, texts) come from assets/catalog.json, read at start; template
// entries are C++ factories that the game registers by key. It also holds the test
// seams that make a key's load late or make it fail.

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/asset_kind.h"
#include "engine/assets/object_template.h"

namespace engine {

// How much later than usual a key's load completes: after this many more frames
// and no sooner than this many seconds of game time after it was asked for.
struct LoadDelay {
  int frames = 0;
  double seconds = 0.0;
};

struct CatalogEntry {
  AssetKind kind = AssetKind::Text;
  // Files: where the file lies, relative to the catalog's folder.
  std::filesystem::path path;
  // Templates: the registered factory; null for a template the file names but
  // no code has registered.
  std::shared_ptr<const ObjectTemplate> objectTemplate;
};

class AssetCatalog {
 public:
  static constexpr int kVersion = 1;
  static constexpr std::size_t kMaxFileBytes = 1024 * 1024;
  static constexpr std::size_t kMaxEntries = 2048;
  static constexpr std::size_t kMaxKeyLength = 200;
  static constexpr std::size_t kMaxPathLength = 400;

  // Replaces the entries of the catalog file with this file's; its folder becomes
  // the root of their paths. A missing or damaged file is logged and leaves no file
  // entries; a damaged entry is logged and skipped. Registered templates stay.
  bool ReadFile(const std::filesystem::path& file);
  // The same from text already read; origin names it in log lines.
  bool ReadText(std::string_view text, const std::filesystem::path& root, std::string_view origin);

  // A later registration of the same key replaces the earlier one.
  void RegisterTemplate(std::string key, TemplateFactory factory);

  [[nodiscard]] const CatalogEntry* Find(std::string_view key) const;
  [[nodiscard]] std::size_t Size() const { return entries_.size(); }
  [[nodiscard]] const std::filesystem::path& Root() const { return root_; }
  // Files the build makes (pictures rasterised from the art sources) lie outside the
  // shipped folder; a file that folder does not hold is looked for below this root.
  // The catalog's path rules hold there as well, so an entry reaches nothing else.
  void SetGeneratedRoot(std::filesystem::path root) { generatedRoot_ = std::move(root); }
  // The shipped file when it exists, else the generated one when that exists, else
  // the shipped path, so that a failed read names where the file belongs.
  [[nodiscard]] std::filesystem::path FullPath(const CatalogEntry& entry) const;

  // Test seams. They apply to loads asked for after they are set.
  void SetDelay(std::string key, LoadDelay delay);
  void SetFailure(std::string key, bool fail = true);
  void ClearTestSeams();
  [[nodiscard]] LoadDelay DelayOf(std::string_view key) const;
  [[nodiscard]] bool IsSetToFail(std::string_view key) const;

 private:
  void Reset(const std::filesystem::path& root);
  void AddTemplateEntry(const std::string& key,
                        const std::shared_ptr<const ObjectTemplate>& objectTemplate);

  std::filesystem::path root_;
  std::filesystem::path generatedRoot_;
  std::map<std::string, CatalogEntry, std::less<>> entries_;
  std::map<std::string, std::shared_ptr<const ObjectTemplate>, std::less<>> factories_;
  std::map<std::string, LoadDelay, std::less<>> delays_;
  std::set<std::string, std::less<>> failures_;
};

}  // namespace engine
