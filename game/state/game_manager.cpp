/*
 * Answers questions about the run in play and changes the saved progress and settings held in
 * `saveslots`. Progress is read through SlotToRead, which falls back on a shared blank slot, so a
 * getter has something to read even before the load. Changes first pass SlotToChange or IsLoaded,
 * which warn and stop them when there is no slot or no loaded state. Changes to slots, settings
 * and the play counters save at once, while the per-level setters only touch memory and leave
 * SaveGame to the caller.
 */
#include "game/state/game_manager.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"

#include "game/state/languages.h"

namespace game {
namespace {

// The first level of every difficulty is open on a new slot. Twelve is the layout
// the saved lists were made for, so it stays twelve whatever the level count.
constexpr int kUnlockEvery = 12;

// Built on the first call and then shared, so the reference stays valid for the rest of the run
// and repeated reads build no new lists.
const LevelData& NewSlot() {
  static const LevelData slot = GameManager::CreateNewSaveSlot();
  return slot;
}

const std::vector<LevelData>& NewSlots() {
  static const std::vector<LevelData> slots(GameManager::saveSlotCount, NewSlot());
  return slots;
}

void WarnIgnored(const std::string& operation, const std::string& why) {
  engine::Log::Warning(operation + " is ignored: " + why + ".");
}

// The sign is tested before the cast, so -1, the mark for no slot in play, is refused instead of
// wrapping to a huge unsigned number.
bool IsIndex(int index, std::size_t count) {
  return index >= 0 && static_cast<std::size_t>(index) < count;
}

// The slot in play, or nullptr before the load or with no valid slot chosen.
LevelData* CurrentSlot() {
  auto& state = GameManager::saveslots;
  if (!state || !IsIndex(state->currentSaveSlot, state->slots.size())) return nullptr;
  // Points into the slots vector itself, so changes through it land in the state that SaveGame
  // writes; don't keep it across a reload.
  return &state->slots[static_cast<std::size_t>(state->currentSaveSlot)];
}

// Stands in the blank slot for a missing one without a warning, since having no slot in play is
// normal for a reader.
const LevelData& SlotToRead() {
  const LevelData* slot = CurrentSlot();
  return slot ? *slot : NewSlot();
}

// The slot in play for a change, or nullptr after a warning that names `operation`.
LevelData* SlotToChange(const std::string& operation) {
  LevelData* slot = CurrentSlot();
  if (!slot) {
    WarnIgnored(operation, GameManager::saveslots ? "no save slot is chosen"
                                                  : "the save file has not been loaded yet");
  }
  return slot;
}

bool IsLoaded(const std::string& operation) {
  if (!GameManager::saveslots) WarnIgnored(operation, "the save file has not been loaded yet");
  return GameManager::saveslots.has_value();
}

std::string Call(const char* name, int argument) {
  return std::string(name) + "(" + std::to_string(argument) + ")";
}

void WarnNotALevel(const std::string& operation) {
  WarnIgnored(operation, "levels are 0 to " + std::to_string(GameManager::totalLevels - 1));
}

void WarnNotASlot(const std::string& operation, std::size_t count) {
  WarnIgnored(operation, "slots are 0 to " + std::to_string(count - 1));
}

using LevelList = std::vector<int> LevelData::*;

// Entry `level` of a per-level list of the slot in play, or `outside` (after a
// warning) for a level the list does not have.
int LevelEntry(const char* name, LevelList list, int level, int outside) {
  // `list` is a pointer to member that picks which per-level vector to read, so stars, times and
  // moves share one bounds check against the vector's own size.
  const std::vector<int>& entries = SlotToRead().*list;
  if (IsIndex(level, entries.size())) return entries[static_cast<std::size_t>(level)];
  WarnNotALevel(Call(name, level));
  return outside;
}

void SetLevelEntry(const char* name, LevelList list, int level, int value) {
  const std::string operation = Call(name, level);
  // The slot is checked before the level, so a call that fails on both counts logs one warning,
  // not two.
  LevelData* slot = SlotToChange(operation);
  if (!slot) return;
  std::vector<int>& entries = slot->*list;
  if (IsIndex(level, entries.size())) {
    entries[static_cast<std::size_t>(level)] = value;
  } else {
    WarnNotALevel(operation);
  }
}

}  // namespace

int GameManager::GetConvertedLevelNumber() {
  // Takes the stored `difficulty`, not one worked out from the level, so the two must agree: level
  // 27 with difficulty 2 gives 27 - 24 + 1 = 4.
  return level - LevelsPerDifficulty() * difficulty + 1;
}

int GameManager::GetDifficultyFromLevel() { return DifficultyOfLevel(level); }

// With 60 levels in 5 difficulties n is 12, so level 23 gives 1 and level 24 gives 2.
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
  recordsResults = true;
  deviceAsksForCalmMotion = false;
}

LevelData GameManager::CreateNewSaveSlot() {
  LevelData slot;
  slot.isEmpty = true;
  slot.lastLevelPlayed = 0;
  slot.levelsPlayed = 0;
  slot.starsCollected.resize(totalLevels);
  // Levels 0, 12, 24, 36 and 48 start open with 0 stars; -1 marks the others as locked.
  for (int i = 0; i < totalLevels; ++i) slot.starsCollected[i] = i % kUnlockEvery == 0 ? 0 : -1;
  slot.timePlayed.assign(totalLevels, 0);
  slot.movesMade.assign(totalLevels, 0);
  return slot;
}

int GameManager::GetDifficultyFromLastLevelPlayed() {
  return DifficultyOfLevel(SlotToRead().lastLevelPlayed);
}

bool GameManager::HasPlayedLevelBefore() {
  const LevelData& slot = SlotToRead();
  // Both lists are checked because each is a vector with its own length, and `level` is -1 until
  // one is chosen.
  if (!IsIndex(level, slot.timePlayed.size()) || !IsIndex(level, slot.starsCollected.size())) {
    WarnNotALevel("HasPlayedLevelBefore for level " + std::to_string(level));
    return false;
  }
  const auto index = static_cast<std::size_t>(level);
  // An open level that was never finished has 0 stars too, so the recorded time is what tells the
  // two apart.
  return slot.timePlayed[index] != 0 && slot.starsCollected[index] != -1;
}

void GameManager::DeleteSaveSlot(int slot) {
  const std::string operation = Call("DeleteSaveSlot", slot);
  if (!IsLoaded(operation)) return;
  if (!IsIndex(slot, saveslots->slots.size()))
    return WarnNotASlot(operation, saveslots->slots.size());
  // The slot is overwritten in place, not erased, so the other slots keep their indices and a
  // current slot elsewhere stays right.
  saveslots->slots[static_cast<std::size_t>(slot)] = CreateNewSaveSlot();
  // With -1 no slot is in play: readers then see the blank slot, and progress changes are refused
  // until SetCurrentSaveSlot is called.
  if (slot == saveslots->currentSaveSlot) saveslots->currentSaveSlot = -1;
  SaveGame();
}

void GameManager::SetCurrentSaveSlot(int slot) {
  const std::string operation = Call("SetCurrentSaveSlot", slot);
  if (!IsLoaded(operation)) return;
  if (!IsIndex(slot, saveslots->slots.size()))
    return WarnNotASlot(operation, saveslots->slots.size());
  // Choosing a slot is enough to mark it used, even before a level is played in it.
  saveslots->slots[static_cast<std::size_t>(slot)].isEmpty = false;
  saveslots->currentSaveSlot = slot;
  SaveGame();
}

bool GameManager::HasNonEmptySaveslots() {
  for (const LevelData& slot : SaveSlots()) {
    if (!slot.isEmpty) return true;
  }
  return false;
}

const std::vector<LevelData>& GameManager::SaveSlots() {
  return saveslots ? saveslots->slots : NewSlots();
}

// Goes through CurrentSlot, so a stored index outside the slots is also reported as -1.
int GameManager::CurrentSaveSlot() { return CurrentSlot() ? saveslots->currentSaveSlot : -1; }

int GameManager::GetLevelsPlayed(int slot) {
  const std::vector<LevelData>& slots = SaveSlots();
  // Reads the slot named by the argument, whichever one is in play.
  if (IsIndex(slot, slots.size())) return slots[static_cast<std::size_t>(slot)].levelsPlayed;
  WarnNotASlot(Call("GetLevelsPlayed", slot), slots.size());
  return NewSlot().levelsPlayed;
}

void GameManager::AddToLevelsPlayed() {
  LevelData* slot = SlotToChange("AddToLevelsPlayed()");
  if (!slot) return;
  ++slot->levelsPlayed;
  SaveGame();
}

int GameManager::LastLevelPlayed() { return SlotToRead().lastLevelPlayed; }

void GameManager::SetLastLevelPlayed(int value) {
  const std::string operation = Call("SetLastLevelPlayed", value);
  LevelData* slot = SlotToChange(operation);
  if (!slot) return;
  if (!IsIndex(value, static_cast<std::size_t>(totalLevels))) return WarnNotALevel(operation);
  slot->lastLevelPlayed = value;
  SaveGame();
}

float GameManager::SoundVolume() { return saveslots ? saveslots->soundVolume : 1.0f; }

void GameManager::SetSoundVolume(float value) {
  // The load check must come before the optional is dereferenced; the other settings' setters
  // follow the same order.
  if (!IsLoaded("SetSoundVolume")) return;
  saveslots->soundVolume = value;
  SaveGame();
}

float GameManager::MusicVolume() { return saveslots ? saveslots->musicVolume : 1.0f; }

void GameManager::SetMusicVolume(float value) {
  if (!IsLoaded("SetMusicVolume")) return;
  saveslots->musicVolume = value;
  SaveGame();
}

// Before the state is loaded (a lookup early in start-up) the texts are English.
int GameManager::Language() { return saveslots ? saveslots->language : kFallbackLanguageCode; }

void GameManager::SetLanguage(int value) {
  if (!IsLoaded(Call("SetLanguage", value))) return;
  saveslots->language = value;
  SaveGame();
}

bool GameManager::HideClock() { return saveslots && saveslots->hideClock; }

void GameManager::SetHideClock(bool value) {
  if (!IsLoaded("SetHideClock")) return;
  saveslots->hideClock = value;
  SaveGame();
}

bool GameManager::CalmMotion() {
  if (saveslots && saveslots->calmMotionChosen) return saveslots->calmMotion;
  return deviceAsksForCalmMotion;
}

void GameManager::SetCalmMotion(bool value) {
  if (!IsLoaded("SetCalmMotion")) return;
  saveslots->calmMotion = value;
  // Marks the choice as made even when `value` is false, so a player can turn calm motion off on a
  // device that asks for it.
  saveslots->calmMotionChosen = true;
  SaveGame();
}

int GameManager::GetTotalStars() {
  int total = 0;
  for (int stars : SlotToRead().starsCollected) {
    // Locked levels hold -1 and would lower the sum: entries 3, 2, 0 and -1 total 5.
    if (stars != -1) total += stars;
  }
  return total;
}

int GameManager::GetStars(int _level) {
  // Outside the list the answer is -1, the same value as a locked level, so callers can't mistake
  // it for an open one.
  return LevelEntry("GetStars", &LevelData::starsCollected, _level, -1);
}

void GameManager::SetStars(int _level, int _value) {
  SetLevelEntry("SetStars", &LevelData::starsCollected, _level, _value);
}

int GameManager::GetTimePlayed(int _level) {
  return LevelEntry("GetTimePlayed", &LevelData::timePlayed, _level, 0);
}

void GameManager::SetTimePlayed(int _level, int _value) {
  SetLevelEntry("SetTimePlayed", &LevelData::timePlayed, _level, _value);
}

int GameManager::GetMovesMade(int _level) {
  return LevelEntry("GetMovesMade", &LevelData::movesMade, _level, 0);
}

void GameManager::SetMovesMade(int _level, int _value) {
  SetLevelEntry("SetMovesMade", &LevelData::movesMade, _level, _value);
}

}  // namespace game
