/*
 * Chooses each folder in a fixed order: an override, then a place found at run time, then a
 * fallback. The data path is worked out anew on each call, while the two asset searches run once
 * and keep their result. Only EnsurePersistentDataPath creates a folder, so call it before writing
 * to the data path.
 */
#include "engine/platform/paths.h"

#include <cstdlib>
#include <optional>
#include <system_error>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/quoted_text.h"

namespace engine {
namespace {

// An optional, so that even an empty path, once set, counts as an override.
std::optional<std::filesystem::path>& DataOverride() {
  static std::optional<std::filesystem::path> path;
  return path;
}

std::optional<std::filesystem::path>& AssetsOverride() {
  static std::optional<std::filesystem::path> path;
  return path;
}

std::optional<std::filesystem::path>& GeneratedAssetsOverride() {
  static std::optional<std::filesystem::path> path;
  return path;
}

// Follows the link to the running program, so the result does not depend on the working directory;
// empty when the link cannot be read.
std::filesystem::path ExecutableFolder() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path{} : exe.parent_path();
}

}  // namespace

std::filesystem::path Paths::PersistentDataPath() {
  if (DataOverride()) return *DataOverride();
  // The base-directory rules say a relative XDG_DATA_HOME is to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME");
      xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "Brackenfold";
  // An empty HOME counts as unset, as it would give a path relative to the working directory.
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "Brackenfold";
  return std::filesystem::temp_directory_path() / "Brackenfold";
}

void Paths::SetPersistentDataPath(std::filesystem::path path) { DataOverride() = std::move(path); }

std::filesystem::path Paths::AssetsPath() {
  if (AssetsOverride()) return *AssetsOverride();
  // Searched once, on the first call without an override, so an assets folder made later is not
  // noticed. An override set after the search still wins, as it is tested first.
  static const std::filesystem::path found = [] {
    const auto beside = ExecutableFolder() / "assets";
    std::error_code error;
    if (std::filesystem::is_directory(beside, error)) return beside;
    return std::filesystem::path(BRACKENFOLD_DEFAULT_ASSET_DIR);
  }();
  return found;
}

void Paths::SetAssetsPath(std::filesystem::path path) { AssetsOverride() = std::move(path); }

std::filesystem::path Paths::GeneratedAssetsPath() {
  if (GeneratedAssetsOverride()) return *GeneratedAssetsOverride();
  static const std::filesystem::path found = [] {
    const auto beside = ExecutableFolder() / "generated-assets";
    std::error_code error;
    if (std::filesystem::is_directory(beside, error)) return beside;
    return std::filesystem::path(BRACKENFOLD_DEFAULT_GENERATED_ASSET_DIR);
  }();
  return found;
}

void Paths::SetGeneratedAssetsPath(std::filesystem::path path) {
  GeneratedAssetsOverride() = std::move(path);
}

bool Paths::EnsurePersistentDataPath() {
  std::error_code error;
  std::filesystem::create_directories(PersistentDataPath(), error);
  // create_directories also returns false when the folder already exists, so the error code
  // decides, not the result.
  if (error) {
    Log::Error("The data folder " + QuoteForMessage(PersistentDataPath().string()) +
               " cannot be made: " + error.message());
    return false;
  }
  return true;
}

}  // namespace engine
