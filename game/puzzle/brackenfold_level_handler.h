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

  // Reads Level0.json, Level1.json, ... from the folder, up to the first one missing
  // and at most one per level of the game.
  [[nodiscard]] static std::shared_ptr<BrackenfoldLevelHandler> FromFolder(const std::filesystem::path& folder);
  // The folder authoring writes to and the game reads from.
  [[nodiscard]] static std::filesystem::path LevelFolder();

  // The record of a level: the default level past the stored texts, a new record
  // parsed from the text otherwise; an empty entry keeps the record held before.
  // A text that cannot be read gives no record.
  std::shared_ptr<BrackenfoldLevelData> LoadLevel(int levelID);
  [[nodiscard]] int GetLevelCount() const { return static_cast<int>(levels.size()); }
  // Writes the level in play (or the default level) as Level{levelID}.json.
  void SaveLevel();

  std::shared_ptr<BrackenfoldLevelData> levelData;
  const std::shared_ptr<BrackenfoldLevelData> defaultLevelData;
  int levelID = 0;
  std::vector<std::optional<std::string>> levels;  // JSON text per global level; empty entries allowed
};

}  // namespace game
