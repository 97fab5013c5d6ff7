/*
 * Queues problems in the order they were raised and marks each as told when it is handed out.
 */
#include "game/state/save_problems.h"

#include <algorithm>

namespace game {

void SaveProblems::Raise(SaveProblem problem) {
  if (told_[static_cast<std::size_t>(problem)]) return;
  if (std::find(waiting_.begin(), waiting_.end(), problem) == waiting_.end())
    waiting_.push_back(problem);
}

// Leaves told_ alone, so a problem withdrawn before its telling can be raised again.
void SaveProblems::Withdraw(SaveProblem problem) { std::erase(waiting_, problem); }

std::optional<SaveProblem> SaveProblems::TakeNextToTell() {
  if (waiting_.empty()) return std::nullopt;
  const SaveProblem next = waiting_.front();
  waiting_.erase(waiting_.begin());
  told_[static_cast<std::size_t>(next)] = true;
  return next;
}

}  // namespace game
