#include "game/state/game_manager.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/paths.h"
#include "engine/platform/system_language.h"
#include "engine/scene/world.h"
#include "game/state/save_file.h"
#include "game/state/save_file_system.h"
#include "game/state/volume_listener.h"

namespace game {
namespace {

constexpr int kSlotCount = 3;
// The first level of every difficulty is open on a new slot. Twelve is the layout
// the saved lists were made for, so it stays twelve whatever the level count.
constexpr int kUnlockEvery = 12;

// The device language when the game has a table for it, English otherwise.
int NewStateLanguage() {
  using engine::SystemLanguage;
  const int device = engine::Application::SystemLanguage();
  switch (static_cast<SystemLanguage>(device)) {
    case SystemLanguage::Dutch:
    case SystemLanguage::French:
    case SystemLanguage::German:
    case SystemLanguage::Spanish:
      return device;
    default:
      return static_cast<int>(SystemLanguage::English);
  }
}

game::SaveSlots NewState() {
  game::SaveSlots state;
  for (int i = 0; i < kSlotCount; ++i) state.slots.push_back(GameManager::CreateNewSaveSlot());
  state.currentSaveSlot = -1;
  state.soundVolume = 1.0f;
  state.musicVolume = 1.0f;
  state.language = NewStateLanguage();
  return state;
}

std::string Join(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += "; ";
    text += part;
  }
  return text;
}

}  // namespace

int GameManager::GetConvertedLevelNumber() { return level - LevelsPerDifficulty() * difficulty + 1; }

int GameManager::GetDifficultyFromLevel() { return DifficultyOfLevel(level); }

int GameManager::DifficultyOfLevel(int globalLevel) {
  const int n = LevelsPerDifficulty();
  if (globalLevel < n) return 0;
  if (globalLevel < 2 * n) return 1;
  if (globalLevel < 3 * n) return 2;
  if (globalLevel < 4 * n) return 3;
  return 4;
}

std::string GameManager::CurrentScene() {
  const engine::World* world = engine::World::Active();
  return world ? world->ActiveSceneName() : std::string();
}

// Until the save file carries the player's choice, every run is in English.
void GameManager::ResetRunState() {
  difficulty = 0;
  level = -1;
  previousScene.clear();
  transitionGameActive = false;
}

std::filesystem::path GameManager::SavePath() { return engine::Paths::PersistentDataPath() / "Brackenfold.gz"; }

void GameManager::LoadGame() {
  const std::filesystem::path path = SavePath();
  const game::SaveSlots newState = NewState();
  const SaveFile::ReadResult read = SaveFile::Read(path);
  if (read.status == SaveFile::ReadStatus::Missing) {
    saveslots = newState;
    SaveGame();
  } else {
    ShapedSaveSlots shaped;
    if (read.status == SaveFile::ReadStatus::Read) {
      shaped = SaveFile::Decode(read.bytes, newState);
    } else {
      shaped.error = read.error;
    }
    if (shaped.value) {
      if (!shaped.repairs.empty()) {
        engine::Log::Warning("The save file " + path.string() + " was brought to shape: " + Join(shaped.repairs) + ".");
      }
      saveslots = std::move(*shaped.value);
    } else {
      // Moving the file aside replaces an older ".corrupt", so the newest damaged file is the one kept.
      const std::filesystem::path corrupt = SaveFile::CorruptPath(path);
      if (const std::error_code error = Files().Rename(path, corrupt)) {
        engine::Log::Error("The save file " + path.string() + " cannot be read (" + shaped.error +
                           ") and cannot be moved aside (" + error.message() + "); a new state is made.");
      } else {
        engine::Log::Warning("The save file " + path.string() + " cannot be read (" + shaped.error + "); it is kept as " +
                             corrupt.filename().string() + " and a new state is made.");
      }
      saveslots = newState;
      SaveGame();
    }
  }
  if (volumeListener_) {
    volumeListener_->HandleMusicVolume();
    volumeListener_->HandleSoundVolume();
  }
}

bool GameManager::SaveGame() {
  if (!saveslots) {
    engine::Log::Error("The game cannot be saved before the save file has been loaded.");
    return false;
  }
  const std::string bytes = SaveFile::Encode(*saveslots);
  if (bytes.empty()) {
    engine::Log::Error("The save state cannot be compressed; the game goes on with the state in memory.");
    return false;
  }
  if (!engine::Paths::EnsurePersistentDataPath()) return false;  // it has said why
  if (const std::string error = SaveFile::WriteAtomically(SavePath(), bytes, Files()); !error.empty()) {
    engine::Log::Error(error);
    return false;
  }
  return true;
}

LevelData GameManager::CreateNewSaveSlot() {
  LevelData slot;
  slot.isEmpty = true;
  slot.lastLevelPlayed = 0;
  slot.levelsPlayed = 0;
  slot.starsCollected.resize(totalLevels);
  for (int i = 0; i < totalLevels; ++i) slot.starsCollected[i] = i % kUnlockEvery == 0 ? 0 : -1;
  slot.timePlayed.assign(totalLevels, 0);
  slot.movesMade.assign(totalLevels, 0);
  return slot;
}

SaveFileSystem& GameManager::Files() { return saveFileSystem_ ? *saveFileSystem_ : PosixSaveFileSystem::Instance(); }

LevelData& GameManager::CurrentSlot() { return saveslots->slots[saveslots->currentSaveSlot]; }

int GameManager::GetDifficultyFromLastLevelPlayed() { return DifficultyOfLevel(CurrentSlot().lastLevelPlayed); }

bool GameManager::HasPlayedLevelBefore() {
  const LevelData& slot = CurrentSlot();
  return slot.timePlayed[level] != 0 && slot.starsCollected[level] != -1;
}

void GameManager::DeleteSaveSlot(int slot) {
  saveslots->slots[slot] = CreateNewSaveSlot();
  if (slot == saveslots->currentSaveSlot) saveslots->currentSaveSlot = -1;
  SaveGame();
}

void GameManager::SetCurrentSaveSlot(int slot) {
  saveslots->slots[slot].isEmpty = false;
  saveslots->currentSaveSlot = slot;
  SaveGame();
}

bool GameManager::HasNonEmptySaveslots() {
  for (const LevelData& slot : saveslots->slots) {
    if (!slot.isEmpty) return true;
  }
  return false;
}

const std::vector<LevelData>& GameManager::SaveSlots() { return saveslots->slots; }

int GameManager::CurrentSaveSlot() { return saveslots->currentSaveSlot; }

int GameManager::GetLevelsPlayed(int slot) { return saveslots->slots[slot].levelsPlayed; }

void GameManager::AddToLevelsPlayed() {
  ++CurrentSlot().levelsPlayed;
  SaveGame();
}

int GameManager::LastLevelPlayed() { return CurrentSlot().lastLevelPlayed; }

void GameManager::SetLastLevelPlayed(int value) {
  CurrentSlot().lastLevelPlayed = value;
  SaveGame();
}

float GameManager::SoundVolume() { return saveslots->soundVolume; }

void GameManager::SetSoundVolume(float value) {
  saveslots->soundVolume = value;
  SaveGame();
}

float GameManager::MusicVolume() { return saveslots->musicVolume; }

void GameManager::SetMusicVolume(float value) {
  saveslots->musicVolume = value;
  SaveGame();
}

// Before the state is loaded (a lookup early in start-up) the texts are English.
int GameManager::Language() { return saveslots ? saveslots->language : static_cast<int>(engine::SystemLanguage::English); }

void GameManager::SetLanguage(int value) {
  saveslots->language = value;
  SaveGame();
}

int GameManager::GetTotalStars() {
  int total = 0;
  for (int stars : CurrentSlot().starsCollected) {
    if (stars != -1) total += stars;
  }
  return total;
}

int GameManager::GetStars(int _level) { return CurrentSlot().starsCollected[_level]; }

void GameManager::SetStars(int _level, int _value) { CurrentSlot().starsCollected[_level] = _value; }

int GameManager::GetTimePlayed(int _level) { return CurrentSlot().timePlayed[_level]; }

void GameManager::SetTimePlayed(int _level, int _value) { CurrentSlot().timePlayed[_level] = _value; }

int GameManager::GetMovesMade(int _level) { return CurrentSlot().movesMade[_level]; }

void GameManager::SetMovesMade(int _level, int _value) { CurrentSlot().movesMade[_level] = _value; }

}  // namespace game
