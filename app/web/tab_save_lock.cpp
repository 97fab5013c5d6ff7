/*
 * Turns the numeric answers of the JavaScript lock calls into the lock states that the game's save
 * code works with.
 */
#include "app/web/tab_save_lock.h"

#include <array>

#include "app/web/save_store.h"

namespace app::web {

game::SaveLockKeeper::Result TabSaveLock::Take(const std::filesystem::path& file) {
  std::array<char, 512> failure{};
  switch (brackenfold_lock_take(file.c_str(), failure.data(), static_cast<int>(failure.size()))) {
    case 0:
      return {game::SaveLock::State::Held, {}};
    // A lone tab can get this too, while the browser's answer is pending.
    case 1:
      return {game::SaveLock::State::HeldElsewhere, {}};
    default:
      return {game::SaveLock::State::Failed, failure.data()};
  }
}

void TabSaveLock::Release() { brackenfold_lock_release(); }

}  // namespace app::web
