#pragma once
// What keeps a run's progress off the disk, kept until the player has been told:
// the save cannot be written or read, or another copy of the game (another tab of
// the page, in the browser) holds the save. Each is told once a run; one raised
// again after that is not told again.

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace game {

enum class SaveProblem {
  CannotSave,      // a write failed, or the save on disk cannot be read and is left alone
  HeldElsewhere,   // another copy of the game holds the data folder, so this one does not write
  OpenInOtherTab,  // the page is open in another tab of the browser, which holds the save
};

class SaveProblems {
 public:
  // Waits to be told, unless it waits already or has been told.
  void Raise(SaveProblem problem);
  // No longer so: dropped if it has not been told yet.
  void Withdraw(SaveProblem problem);
  // The problem that has waited longest, which from now on counts as told.
  [[nodiscard]] std::optional<SaveProblem> TakeNextToTell();

 private:
  static constexpr std::size_t kKinds = 3;
  std::vector<SaveProblem> waiting_;
  std::array<bool, kKinds> told_{};
};

}  // namespace game
