// GameManager's save file: reading it at the start, writing it on every change,
// the lock that keeps a second copy of the game from writing over the first, the
// merge once that copy gets the lock late, and the problems the player is told of.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/paths.h"

#include "game/state/game_manager.h"
#include "game/state/languages.h"
#include "game/state/save_file.h"
#include "game/state/save_file_system.h"
#include "game/state/save_lock_keeper.h"
#include "game/state/volume_listener.h"

namespace game {
namespace {

// The device language when the game is shown in it, the fallback language otherwise.
int NewStateLanguage() {
  return static_cast<int>(LanguageOrFallback(engine::Application::SystemLanguage()).code);
}

game::SaveSlots NewState() {
  game::SaveSlots state;
  for (int i = 0; i < GameManager::saveSlotCount; ++i)
    state.slots.push_back(GameManager::CreateNewSaveSlot());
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

// What guards the save in this run, beside the lock that its keeper holds: whether
// LoadGame or a later read found a reason to write nothing at all (said once, when
// found), whether another copy held the lock at the last try (with the state this
// run read, for the merge once it gets the lock), and what the player is to be told.
struct SaveGuard {
  bool writesRefused = false;
  bool lockedOut = false;
  std::optional<game::SaveSlots> startState;
  SaveProblems problems;
};

SaveGuard& Guard() {
  static SaveGuard guard;
  return guard;
}

constexpr const char* kInMemoryOnly =
    "it is left as it is, and the game goes on with a new state in memory and saves nothing this "
    "run";

// Nothing more is written this run, and the player is to be told.
void RefuseWrites() {
  Guard().writesRefused = true;
  Guard().problems.Raise(SaveProblem::CannotSave);
}

enum class FolderLock { Held, HeldElsewhere, NoFolder };

// Takes the save's lock, or keeps it when this run holds it already.
FolderLock LockDataFolder(SaveLockKeeper& locks) {
  if (!engine::Paths::EnsurePersistentDataPath()) return FolderLock::NoFolder;  // it has said why
  const SaveLockKeeper::Result lock = locks.Take(GameManager::SaveLockPath());
  switch (lock.state) {
    case SaveLock::State::Held:
      return FolderLock::Held;
    case SaveLock::State::HeldElsewhere:
      return FolderLock::HeldElsewhere;
    case SaveLock::State::Failed:
      break;
  }
  // Only a lock that another copy holds stops the saves: a folder that takes no lock
  // (a read-only one, say) is no reason to lose the progress of the only copy.
  engine::Log::Warning(lock.failure + "; the game saves without it.");
  return FolderLock::Held;
}

}  // namespace

std::filesystem::path GameManager::SavePath() {
  return engine::Paths::PersistentDataPath() / "Brackenfold.gz";
}

std::filesystem::path GameManager::SaveLockPath() {
  return engine::Paths::PersistentDataPath() / "Brackenfold.lock";
}

void GameManager::LoadGame() {
  const std::filesystem::path path = SavePath();
  const game::SaveSlots newState = NewState();
  SaveGuard& guard = Guard();
  guard.writesRefused = false;
  guard.lockedOut = false;
  guard.startState.reset();
  // Taken before the read, so that no other copy can write between this read and this run's saves.
  switch (LockDataFolder(Locks())) {
    case FolderLock::Held:
      break;
    case FolderLock::HeldElsewhere:
      engine::Log::Warning("Another copy of the game is using the data folder " +
                           path.parent_path().string() +
                           "; this one plays on without saving until that one has ended, so that "
                           "neither overwrites the other's progress.");
      guard.lockedOut = true;
      guard.problems.Raise(Locks().HeldElsewhereProblem());
      break;
    case FolderLock::NoFolder:
      RefuseWrites();
      break;
  }
  const engine::FileReadResult read = SaveFile::Read(path, Files());
  saveslots = newState;
  if (read.status == engine::FileReadStatus::Missing) {
    if (!guard.lockedOut) SaveGame();
  } else if (!read.ok) {
    // It may be whole and fine: a full file table, a device error or a folder in its
    // place says nothing about the progress it holds.
    engine::Log::Error("The save file cannot be read: " + read.error + "; " + kInMemoryOnly +
                       ", so that a later start that can read it gets all of it back.");
    RefuseWrites();
  } else if (ShapedSaveSlots shaped = SaveFile::Decode(read.bytes, newState); shaped.value) {
    if (!shaped.repairs.empty()) {
      engine::Log::Warning("The save file " + path.string() +
                           " was brought to shape: " + Join(shaped.repairs) + ".");
    }
    saveslots = std::move(*shaped.value);
  } else if (guard.lockedOut || guard.writesRefused) {
    engine::Log::Error("The save file " + path.string() + " cannot be read (" + shaped.error +
                       "); it is left as it is, as this run may not write it.");
  } else if (const std::error_code error = SaveFile::MoveAside(path, Files())) {
    // A new state written now would replace the only copy of the damaged file.
    engine::Log::Error("The save file " + path.string() + " cannot be read (" + shaped.error +
                       ") and cannot be moved aside (" + error.message() + "); " + kInMemoryOnly +
                       ", so that nothing is written over it.");
    RefuseWrites();
  } else {
    engine::Log::Warning("The save file " + path.string() + " cannot be read (" + shaped.error +
                         "); it is kept as " + SaveFile::CorruptPath(path).filename().string() +
                         " and a new state is made.");
    SaveGame();
  }
  if (guard.lockedOut) guard.startState = saveslots;
  if (volumeListener_) {
    volumeListener_->HandleMusicVolume();
    volumeListener_->HandleSoundVolume();
  }
}

// Another copy held the data folder when this run loaded. Once it has let go, this
// run takes the lock and reads the file again before it writes, so that its stale
// start-up state never goes over that copy's progress: the two are merged.
void GameManager::CatchUpWithOtherCopy() {
  SaveGuard& guard = Guard();
  if (!guard.lockedOut || !saveslots || !guard.startState) return;
  const FolderLock lock = LockDataFolder(Locks());
  if (lock == FolderLock::HeldElsewhere) return;  // said at the load
  guard.lockedOut = false;
  guard.problems.Withdraw(Locks().HeldElsewhereProblem());
  const game::SaveSlots start = *std::exchange(guard.startState, std::nullopt);
  if (lock == FolderLock::NoFolder) return RefuseWrites();
  const std::filesystem::path path = SavePath();
  const engine::FileReadResult read = SaveFile::Read(path, Files());
  if (read.status == engine::FileReadStatus::Missing) {
    engine::Log::Info(
        "The other copy of the game has let go of the data folder; this one saves "
        "from now on.");
    return;
  }
  ShapedSaveSlots shaped;
  if (read.ok) shaped = SaveFile::Decode(read.bytes, NewState());
  if (!shaped.value) {
    engine::Log::Error(
        "The other copy of the game has let go of the data folder, but the save "
        "file cannot be read (" +
        (read.ok ? shaped.error : read.error) +
        "); it is left as it is, and this run saves nothing.");
    return RefuseWrites();
  }
  if (!shaped.repairs.empty()) {
    engine::Log::Warning("The save file " + path.string() +
                         " was brought to shape: " + Join(shaped.repairs) + ".");
  }
  saveslots = MergeSaveSlots(*shaped.value, *saveslots, start);
  engine::Log::Info(
      "The other copy of the game has let go of the data folder; this one has "
      "taken in its progress and saves from now on.");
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
  CatchUpWithOtherCopy();
  SaveGuard& guard = Guard();
  if (guard.writesRefused || guard.lockedOut) return false;  // said when it was found
  const std::string bytes = SaveFile::Encode(*saveslots);
  if (bytes.empty()) {
    engine::Log::Error(
        "The save state cannot be compressed; the game goes on with the state in memory.");
    guard.problems.Raise(SaveProblem::CannotSave);
    return false;
  }
  if (!engine::Paths::EnsurePersistentDataPath()) {  // it has said why
    guard.problems.Raise(SaveProblem::CannotSave);
    return false;
  }
  const SaveFile::WriteResult written = SaveFile::WriteAtomically(SavePath(), bytes, Files());
  if (!written.replaced) guard.problems.Raise(SaveProblem::CannotSave);
  if (written.error.empty()) return true;
  engine::Log::Error(written.error);
  return false;
}

void GameManager::ReportSaveNotStored(const std::string& why) {
  engine::Log::Error("The save did not reach the storage: " + why +
                     "; the game goes on with the state in memory, and the next save writes all of "
                     "it again.");
  Guard().problems.Raise(SaveProblem::CannotSave);
}

void GameManager::UnloadGame() {
  saveslots.reset();
  Locks().Release();
  Guard() = {};
}

std::optional<SaveProblem> GameManager::TakeSaveProblemToTell() {
  return Guard().problems.TakeNextToTell();
}

SaveFileSystem& GameManager::Files() {
  return saveFileSystem_ ? *saveFileSystem_ : PosixSaveFileSystem::Instance();
}

SaveLockKeeper& GameManager::Locks() {
  return saveLockKeeper_ ? *saveLockKeeper_ : FileSaveLockKeeper::Instance();
}

}  // namespace game
