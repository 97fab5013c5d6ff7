#pragma once
// A save lock whose answer the test sets, standing for a lock that is not the data
// folder's file (the browser's, shared by the page's tabs). It counts what the
// game asks of it and puts the file lock back when it goes.

#include <filesystem>
#include <string>

#include "game/state/game_manager.h"
#include "game/state/save_lock_keeper.h"

namespace testing_support {

class ScriptedSaveLocks final : public game::SaveLockKeeper {
 public:
  explicit ScriptedSaveLocks(game::SaveProblem heldElsewhere) : heldElsewhere_(heldElsewhere) {
    game::GameManager::SetSaveLockKeeper(this);
  }
  ~ScriptedSaveLocks() override { game::GameManager::SetSaveLockKeeper(nullptr); }
  ScriptedSaveLocks(const ScriptedSaveLocks&) = delete;
  ScriptedSaveLocks& operator=(const ScriptedSaveLocks&) = delete;

  [[nodiscard]] Result Take(const std::filesystem::path& file) override {
    ++takes;
    lastFile = file;
    return answer;
  }
  void Release() override { ++releases; }
  [[nodiscard]] game::SaveProblem HeldElsewhereProblem() const override { return heldElsewhere_; }

  Result answer{game::SaveLock::State::Held, {}};
  int takes = 0;
  int releases = 0;
  std::filesystem::path lastFile;

 private:
  game::SaveProblem heldElsewhere_;
};

}  // namespace testing_support
