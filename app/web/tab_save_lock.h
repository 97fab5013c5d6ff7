#pragma once
// The save's lock in the browser: a Web Lock that the page's tabs share, named after
// the data folder's lock file. The first tab holds it while it lives; a second plays
// without saving, and each of its saves asks again. Once the lock is free the
// JavaScript side reads IndexedDB again and asks the game to save, which then takes
// in what the other tab left (GameManager::SaveGame).

#include "game/state/save_lock_keeper.h"

namespace app::web {

class TabSaveLock final : public game::SaveLockKeeper {
 public:
  [[nodiscard]] Result Take(const std::filesystem::path& file) override;
  void Release() override;
  [[nodiscard]] game::SaveProblem HeldElsewhereProblem() const override {
    return game::SaveProblem::OpenInOtherTab;
  }
};

}  // namespace app::web
