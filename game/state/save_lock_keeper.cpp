/*
 * Holds at most one file lock between calls and answers from it while that lock is held for the
 * requested path.
 */
#include "game/state/save_lock_keeper.h"

namespace game {

SaveLockKeeper::Result FileSaveLockKeeper::Take(const std::filesystem::path& file) {
  // Paths compare as written, so another spelling of the same file counts as different.
  if (lock_ && lock_->state() == SaveLock::State::Held && lock_->file() == file)
    return {SaveLock::State::Held, {}};
  lock_.reset();
  lock_.emplace(SaveLock::Take(file));
  if (lock_->state() != SaveLock::State::Failed) return {lock_->state(), {}};
  return {SaveLock::State::Failed,
          "The lock file " + file.string() + " cannot be used (" + lock_->error().message() + ")"};
}

FileSaveLockKeeper& FileSaveLockKeeper::Instance() {
  static FileSaveLockKeeper keeper;
  return keeper;
}

}  // namespace game
