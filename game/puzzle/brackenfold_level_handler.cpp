/*
 * Keeps each level as JSON text and parses it on request. FromFolder() reads the files once into a
 * list whose index is the level number; LoadLevel() then makes a record from that text and keeps
 * it in levelData. SaveLevel() goes the other way, from the level in play to a file in
 * LevelFolder(), and leaves the texts in memory alone, so a saved level reaches LoadLevel() only
 * through a store read afterwards.
 */
#include "game/puzzle/brackenfold_level_handler.h"

#include <fstream>

#include "engine/assets/file_read.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"

#include "game/puzzle/brackenfold.h"
#include "game/state/game_manager.h"

namespace game {
namespace {

std::filesystem::path LevelFile(const std::filesystem::path& folder, int id) {
  return folder / ("Level" + std::to_string(id) + ".json");
}

}  // namespace

std::shared_ptr<BrackenfoldLevelData> BrackenfoldLevelHandler::MakeDefaultLevel() {
  auto level = std::make_shared<BrackenfoldLevelData>();
  level->gridSize = {3, 3};
  level->pieceTypes = {6, 3, 1, 0};
  // Tile ids run along each column in turn, so on this 3 x 3 board tiles 1 and 5 are column 0 row
  // 1 and column 1 row 2.
  level->skunkPositions = {1, 5};
  level->friendlyPositions = {0};
  return level;
}

BrackenfoldLevelHandler::BrackenfoldLevelHandler() : defaultLevelData(MakeDefaultLevel()) {}

std::filesystem::path BrackenfoldLevelHandler::LevelFolder() {
  return engine::Paths::StreamingAssetsPath() / "Levels" / "Brackenfold";
}

std::shared_ptr<BrackenfoldLevelHandler> BrackenfoldLevelHandler::FromFolder(
    const std::filesystem::path& folder) {
  auto store = std::make_shared<BrackenfoldLevelHandler>();
  store->sourceFolder = folder;
  // Every entry starts empty and a failed read leaves it so; the index therefore stays equal to
  // the level number.
  store->levels.resize(static_cast<std::size_t>(GameManager::totalLevels));
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    engine::Log::Warning("There is no level folder " + folder.string() +
                         "; every level plays the default level.");
    return store;
  }
  for (int i = 0; i < GameManager::totalLevels; ++i) {
    engine::FileReadResult read =
        engine::ReadWholeFile(LevelFile(folder, i), BrackenfoldLevelData::kMaxTextBytes);
    if (read.ok) {
      store->levels[static_cast<std::size_t>(i)] = std::move(read.bytes);
    } else {
      engine::Log::Warning("Level " + std::to_string(i) + " cannot be read: " + read.error +
                           "; it plays the default level.");
    }
  }
  return store;
}

std::string BrackenfoldLevelHandler::LevelSource(int id) const {
  return sourceFolder.empty() ? "level " + std::to_string(id)
                              : LevelFile(sourceFolder, id).string();
}

std::shared_ptr<BrackenfoldLevelData> BrackenfoldLevelHandler::LoadLevel(int id) {
  if (id < 0 || id >= GetLevelCount()) {
    engine::Log::Warning("Level ID out of bounds, setting default level data.");
    // This is the store's default record itself, not a copy, so a change made through the returned
    // pointer lasts.
    levelData = defaultLevelData;
    return levelData;
  }
  const std::optional<std::string>& text = levels[static_cast<std::size_t>(id)];
  if (!text) {
    // Its file was reported when the store was read. Keeping the level held before
    // would play the wrong board under this level's number.
    levelData = nullptr;
    return levelData;
  }
  std::string error;
  std::optional<BrackenfoldLevelData> parsed = BrackenfoldLevelData::FromJson(*text, error);
  if (!parsed) {
    engine::Log::Warning("Level " + std::to_string(id) + " cannot be read (" + error +
                         "); it is left out.");
    levelData = nullptr;
    return levelData;
  }
  // A new record on each call keeps edits to an earlier one out of this one.
  levelData = std::make_shared<BrackenfoldLevelData>(std::move(*parsed));
  return levelData;
}

void BrackenfoldLevelHandler::SaveLevel() {
  levelData = Brackenfold::levelData ? Brackenfold::levelData : defaultLevelData;
  const std::filesystem::path folder = LevelFolder();
  const std::filesystem::path path = folder / ("Level" + std::to_string(levelID) + ".json");
  std::error_code ec;
  // A folder that could not be made shows up as a failed open, which the check after close()
  // reports.
  std::filesystem::create_directories(folder, ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << levelData->ToJson();
  out.close();
  // Tested after close(), because buffered text may be written only then and fail there.
  if (!out) {
    engine::Log::Error("Level " + std::to_string(levelID) + " could not be written to " +
                       path.string() + ".");
    return;
  }
  engine::Log::Info("Saved Level: " + path.string());
}

}  // namespace game
