#pragma once
// The level store: the JSON text of every level, a built-in default level, and
// the authoring step that writes the level in play back to its file. One store
// is shared by the puzzle scene's objects.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/puzzle/brackenfold_level_data.h"

namespace game {

class BrackenfoldLevelHandler {
 public:
  BrackenfoldLevelHandler();

  // One entry per level of the game from Level0.json, Level1.json, ... in the folder.
  // A file that cannot be read (missing, not a plain file, too large) is an empty
  // entry and one warning that names it; the levels after it are read as usual.
  [[nodiscard]] static std::shared_ptr<BrackenfoldLevelHandler> FromFolder(
      const std::filesystem::path& folder);
  // The folder authoring writes to and the game reads from.
  [[nodiscard]] static std::filesystem::path LevelFolder();
  // The store's built-in default level, as a new record.
  [[nodiscard]] static std::shared_ptr<BrackenfoldLevelData> MakeDefaultLevel();

  // The record of a level: the default level for a number outside the stored texts
  // (negative ones too), a new record parsed from the text otherwise. An empty entry
  // or a text that cannot be read gives no record, never the level held before.
  std::shared_ptr<BrackenfoldLevelData> LoadLevel(int levelID);
  [[nodiscard]] int GetLevelCount() const { return static_cast<int>(levels.size()); }
  // Where a level's text came from, for log lines: its file, or "level N" for a
  // store filled in memory.
  [[nodiscard]] std::string LevelSource(int levelID) const;
  // Writes the level in play (or the default level) as Level{levelID}.json.
  void SaveLevel();

  std::shared_ptr<BrackenfoldLevelData> levelData;
  const std::shared_ptr<BrackenfoldLevelData> defaultLevelData;
  int levelID = 0;
  std::vector<std::optional<std::string>>
      levels;                          // JSON text per global level; empty entries allowed
  std::filesystem::path sourceFolder;  // set by FromFolder
};

}  // namespace game
