#include "game/puzzle/brackenfold_level_handler.h"

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "game/puzzle/brackenfold.h"
#include "game/state/game_manager.h"

namespace game {
namespace {

std::shared_ptr<BrackenfoldLevelData> MakeDefaultLevel() {
  auto level = std::make_shared<BrackenfoldLevelData>();
  level->gridSize = {3, 3};
  level->pieceTypes = {6, 3, 1, 0};
  level->skunkPositions = {1, 5};
  level->friendlyPositions = {0};
  return level;
}

std::optional<std::string> ReadBounded(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text;
  // One byte past the limit is enough to tell an oversize text from one that fits.
  text.resize(BrackenfoldLevelData::kMaxTextBytes + 1);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

}  // namespace

BrackenfoldLevelHandler::BrackenfoldLevelHandler() : defaultLevelData(MakeDefaultLevel()) {}

std::filesystem::path BrackenfoldLevelHandler::LevelFolder() {
  return engine::Paths::StreamingAssetsPath() / "Levels" / "Brackenfold";
}

std::shared_ptr<BrackenfoldLevelHandler> BrackenfoldLevelHandler::FromFolder(const std::filesystem::path& folder) {
  auto store = std::make_shared<BrackenfoldLevelHandler>();
  for (int i = 0; i < GameManager::totalLevels; ++i) {
    std::optional<std::string> text = ReadBounded(folder / ("Level" + std::to_string(i) + ".json"));
    if (!text) break;
    store->levels.push_back(std::move(text));
  }
  return store;
}

std::shared_ptr<BrackenfoldLevelData> BrackenfoldLevelHandler::LoadLevel(int id) {
  if (id >= GetLevelCount()) {
    engine::Log::Warning("Level ID out of bounds, setting default level data.");
    levelData = defaultLevelData;
    return levelData;
  }
  const std::optional<std::string>& text = levels[static_cast<std::size_t>(id)];
  if (!text) return levelData;
  std::string error;
  std::optional<BrackenfoldLevelData> parsed = BrackenfoldLevelData::FromJson(*text, error);
  if (!parsed) {
    engine::Log::Warning("Level " + std::to_string(id) + " cannot be read (" + error + "); it is left out.");
    levelData = nullptr;
    return levelData;
  }
  levelData = std::make_shared<BrackenfoldLevelData>(std::move(*parsed));
  return levelData;
}

void BrackenfoldLevelHandler::SaveLevel() {
  levelData = Brackenfold::levelData ? Brackenfold::levelData : defaultLevelData;
  const std::filesystem::path folder = LevelFolder();
  const std::filesystem::path path = folder / ("Level" + std::to_string(levelID) + ".json");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << levelData->ToJson();
  out.close();
  if (!out) {
    engine::Log::Error("Level " + std::to_string(levelID) + " could not be written to " + path.string() + ".");
    return;
  }
  engine::Log::Info("Saved Level: " + path.string());
}

}  // namespace game
