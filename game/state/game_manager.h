#pragma once
// The app's shared run state: the level and difficulty in play, the fixed numbers
// of the level layout, a few thresholds and flags that several scenes share, and
// the pre-made waits that every timed sequence yields. It lives for the whole run.
// It also holds the player's saved progress and settings, and reads and writes the
// save file for them.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/sequence.h"

#include "game/state/save_problems.h"
#include "game/state/save_slots.h"

namespace game {

class SaveFileSystem;
class SaveLockKeeper;
class VolumeListener;

// Difficulty numbered from 1, with 0 for none; the music uses this form.
enum class DifficultyState {
  Undefined = 0,
  Starter = 1,
  Junior = 2,
  Expert = 3,
  Master = 4,
  Wizard = 5
};

class GameManager {
 public:
  // Run values, not saved.
  static inline int difficulty = 0;
  static inline int level = -1;
  static inline const int totalLevels = 60;
  static inline const int saveSlotCount = 3;
  static inline const int totalDiff = 5;
  static inline const int baseGoalTime = 45;
  static inline const float smallScreenAspectZone = 1.6f;
  static inline const float wideScreenAspectZone = 1.9f;
  static inline const float minLoadingTime = 3.0f;
  static inline const std::string gameId = "Brackenfold";
  static inline std::string previousScene;
  static inline bool transitionGameActive = false;
  // Whether a won level is recorded in the current save slot. A scripted run
  // straight into a level turns it off unless it names a slot, so that trying a
  // level never changes a child's progress.
  static inline bool recordsResults = true;
  // The device asks for less motion (the browser's prefers-reduced-motion); set
  // by the platform at start-up.
  static inline bool deviceAsksForCalmMotion = false;
  static inline const engine::Vector3 vector3zero = engine::Vector3::Zero();
  static inline const engine::Vector3 vector3one = engine::Vector3::One();

  // The shared waits, counted in scaled game time.
  static inline const engine::Wait waitFor25Ms{0.025f};
  static inline const engine::Wait waitFor50Ms{0.05f};
  static inline const engine::Wait waitFor100Ms{0.1f};
  static inline const engine::Wait waitFor175Ms{0.175f};
  static inline const engine::Wait waitFor250Ms{0.25f};
  static inline const engine::Wait waitFor500Ms{0.5f};
  static inline const engine::Wait waitFor750Ms{0.75f};
  static inline const engine::Wait waitFor1s{1.0f};
  static inline const engine::Wait waitFor2s{2.0f};
  static inline const engine::Wait waitFor3s{3.0f};
  static inline const engine::Wait waitFor4s{4.0f};
  static inline const engine::Wait waitFor5s{5.0f};
  static inline const engine::Wait waitFor6s{6.0f};
  static inline const engine::Wait waitFor10s{10.0f};

  [[nodiscard]] static const std::string& GameId() { return gameId; }
  [[nodiscard]] static int TotalLevels() { return totalLevels; }
  [[nodiscard]] static int TotalDifficulties() { return totalDiff; }
  [[nodiscard]] static int BaseGoalTime() { return baseGoalTime; }
  [[nodiscard]] static int LevelsPerDifficulty() { return totalLevels / totalDiff; }

  // The number shown to the player, 1 to 12 within the stored difficulty.
  [[nodiscard]] static int GetConvertedLevelNumber();
  // The difficulty index of the current level: below 0 counts as 0, 60 and up as 4.
  [[nodiscard]] static int GetDifficultyFromLevel();
  [[nodiscard]] static int DifficultyOfLevel(int globalLevel);
  // The name of the active scene, or "" before any scene is loaded.
  [[nodiscard]] static std::string CurrentScene();

  // Puts the run values back to their first state; for tests and a fresh run.
  static void ResetRunState();

  // Saved state. The record read from the save file; empty until LoadGame has run.
  // The type is named in full here because SaveSlots() below is also a member.
  static inline std::optional<game::SaveSlots> saveslots;

  // Where the save file lives: the persistent data folder's "Brackenfold.gz".
  [[nodiscard]] static std::filesystem::path SavePath();
  // The file beside it whose lock says that a running game owns the save.
  [[nodiscard]] static std::filesystem::path SaveLockPath();
  // Takes the save lock, then reads the save file, or makes and writes a new state
  // when there is none. A file that was read whole but cannot be used is moved aside
  // (".corrupt", older ones ".corrupt.1" to ".corrupt.4") before a new state replaces
  // it. When the file cannot be read at all or cannot be moved aside, the file is
  // left alone: the run plays on with a new state in memory and writes nothing, and
  // one line says so. When another copy of the game holds the lock, the run plays on
  // without writing until it gets the lock (SaveGame tries again). Then asks the
  // volume listener to apply both volumes. All work is done when it returns.
  static void LoadGame();
  // Writes the whole state; true when the new file is in place and flushed. On a
  // failure the old file stays as it was, one error is logged and the state in
  // memory goes on unchanged. In a run that LoadGame set to write nothing it touches
  // no file and says nothing more. While another copy holds the lock it tries the
  // lock again; once it has it, it reads the file that copy left and merges it into
  // the state (MergeSaveSlots) before it writes.
  static bool SaveGame();
  // A save that SaveGame wrote did not reach the storage after all, as the browser's
  // database can refuse one after the write (full, or cleared under the game): one
  // error says why, and the player is told as for a failed write. The state in
  // memory goes on, and the next save writes all of it again.
  static void ReportSaveNotStored(const std::string& why);
  // Forgets the loaded state, the save lock, a refusal to write and the save
  // problems, as the end of the process does. For tests.
  static void UnloadGame();
  // The save problem of this run that has waited longest to be told to the player,
  // which from now on counts as told; each is told once a run.
  [[nodiscard]] static std::optional<SaveProblem> TakeSaveProblemToTell();

  // The operations below never reach outside the state: before LoadGame the getters
  // give a new state's values, with no slot in play they give a new slot's values,
  // and a level outside 0 to 59 or a slot that does not exist gives a new slot's
  // value for that level (locked, nothing played). Such an argument, or a change that
  // cannot be made, logs one warning and leaves everything as it was.
  [[nodiscard]] static LevelData CreateNewSaveSlot();
  [[nodiscard]] static int GetDifficultyFromLastLevelPlayed();
  // For `level` in the current slot: a time is recorded and the level is not locked.
  [[nodiscard]] static bool HasPlayedLevelBefore();
  static void DeleteSaveSlot(int slot);
  static void SetCurrentSaveSlot(int slot);
  [[nodiscard]] static bool HasNonEmptySaveslots();
  [[nodiscard]] static const std::vector<LevelData>& SaveSlots();
  [[nodiscard]] static int CurrentSaveSlot();
  [[nodiscard]] static int GetLevelsPlayed(int slot);
  static void AddToLevelsPlayed();
  [[nodiscard]] static int LastLevelPlayed();
  static void SetLastLevelPlayed(int value);
  [[nodiscard]] static float SoundVolume();
  static void SetSoundVolume(float value);
  [[nodiscard]] static float MusicVolume();
  static void SetMusicVolume(float value);
  [[nodiscard]] static int Language();
  static void SetLanguage(int value);
  // The grown-ups' calm settings. Calm motion is the grown-ups' choice once they
  // have made one, and the device's wish until then.
  [[nodiscard]] static bool HideClock();
  static void SetHideClock(bool value);
  [[nodiscard]] static bool CalmMotion();
  static void SetCalmMotion(bool value);
  [[nodiscard]] static int GetTotalStars();
  // The per-level results of the current slot. The setters leave the file alone:
  // the caller sets what improved and then calls SaveGame once.
  [[nodiscard]] static int GetStars(int _level);
  static void SetStars(int _level, int _value);
  [[nodiscard]] static int GetTimePlayed(int _level);
  static void SetTimePlayed(int _level, int _value);
  [[nodiscard]] static int GetMovesMade(int _level);
  static void SetMovesMade(int _level, int _value);

  // The music controller registers here to be told when the volumes are loaded; it
  // passes nullptr before it goes away.
  static void SetVolumeListener(VolumeListener* listener) { volumeListener_ = listener; }
  // The file calls of reading, saving and moving a damaged save aside; nullptr puts
  // the real file system back. For tests.
  static void SetSaveFileSystem(SaveFileSystem* files) { saveFileSystem_ = files; }
  // Where the save's lock comes from; nullptr puts the data folder's lock file back.
  // Set before LoadGame.
  static void SetSaveLockKeeper(SaveLockKeeper* locks) { saveLockKeeper_ = locks; }

 private:
  [[nodiscard]] static SaveFileSystem& Files();
  [[nodiscard]] static SaveLockKeeper& Locks();
  static void CatchUpWithOtherCopy();

  static inline VolumeListener* volumeListener_ = nullptr;
  static inline SaveFileSystem* saveFileSystem_ = nullptr;
  static inline SaveLockKeeper* saveLockKeeper_ = nullptr;
};

}  // namespace game
