#pragma once
// Where the lock that lets one running copy of the game write the save comes from:
// on a desktop the data folder's lock file, in the browser a lock that the site's
// tabs share. The game takes it at its load and tries again at each save while
// another holder has it; what the player is told then depends on who that is.

#include <filesystem>
#include <optional>
#include <string>

#include "game/state/save_lock.h"
#include "game/state/save_problems.h"

namespace game {

class SaveLockKeeper {
 public:
  struct Result {
    SaveLock::State state = SaveLock::State::Failed;
    std::string failure;  // with Failed: why the lock cannot be used
  };

  virtual ~SaveLockKeeper() = default;

  // Takes the lock named by `file` without waiting, or keeps it when it holds it
  // already; a lock it holds under another name is let go first.
  [[nodiscard]] virtual Result Take(const std::filesystem::path& file) = 0;
  // Lets go of the lock it holds, if any.
  virtual void Release() = 0;
  // What keeps this copy from saving while another holder has the lock.
  [[nodiscard]] virtual SaveProblem HeldElsewhereProblem() const = 0;
};

// The desktop's: an flock on the lock file (SaveLock), held until Release or the
// end of the process.
class FileSaveLockKeeper final : public SaveLockKeeper {
 public:
  [[nodiscard]] Result Take(const std::filesystem::path& file) override;
  void Release() override { lock_.reset(); }
  [[nodiscard]] SaveProblem HeldElsewhereProblem() const override {
    return SaveProblem::HeldElsewhere;
  }

  // The one the game uses unless another is put in place.
  [[nodiscard]] static FileSaveLockKeeper& Instance();

 private:
  std::optional<SaveLock> lock_;
};

}  // namespace game
