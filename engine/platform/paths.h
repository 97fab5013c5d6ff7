#pragma once
// The app's folders: the persistent data folder for the save file and the shipped,
// read-only assets with their streaming-assets folder inside, and the assets that
// the build generates.

#include <filesystem>

namespace engine {

class Paths {
 public:
  // $XDG_DATA_HOME/Brackenfold (when it is an absolute path), or
  // ~/.local/share/Brackenfold; --data-dir replaces it.
  [[nodiscard]] static std::filesystem::path PersistentDataPath();
  static void SetPersistentDataPath(std::filesystem::path path);

  // The shipped assets: the assets folder beside the executable if there is one,
  // otherwise the source tree's; --assets-dir replaces it.
  [[nodiscard]] static std::filesystem::path AssetsPath();
  static void SetAssetsPath(std::filesystem::path path);
  [[nodiscard]] static std::filesystem::path StreamingAssetsPath() {
    return AssetsPath() / "StreamingAssets";
  }
  [[nodiscard]] static std::filesystem::path ResourcesPath() { return AssetsPath() / "resources"; }

  // Assets the build makes from sources in the repo (pictures rasterised from SVG):
  // a generated-assets folder beside the executable if there is one, otherwise the
  // build tree's. The catalog looks here for a file the shipped folder lacks.
  [[nodiscard]] static std::filesystem::path GeneratedAssetsPath();
  static void SetGeneratedAssetsPath(std::filesystem::path path);

  // Makes sure the persistent data folder exists; false (and a log line) if it cannot be made.
  static bool EnsurePersistentDataPath();
};

}  // namespace engine
