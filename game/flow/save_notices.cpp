/*
 * Each frame with the popup free, asks GameManager for a save problem and sends its translated
 * notice to the popup.
 */
#include "game/flow/save_notices.h"

#include <optional>

#include "game/flow/message_manager.h"
#include "game/state/game_manager.h"
#include "game/state/translations.h"

namespace game {

const char* SaveNotices::NoticeKey(SaveProblem problem) {
  switch (problem) {
    case SaveProblem::CannotSave:
      return "SaveUnavailable";
    case SaveProblem::HeldElsewhere:
      return "SaveInUse";
    case SaveProblem::OpenInOtherTab:
      return "SaveInOtherTab";
  }
  // Reached only by a value outside the three cases, which gets the CannotSave text.
  return "SaveUnavailable";
}

void SaveNotices::OnUpdate() {
  MessageManager* messages = MessageManager::current.Get();
  // A message now would be dropped; the problem waits for the next free frame.
  if (!messages || messages->isBusy) return;
  // Passing false gives the green background, not the red.
  if (const std::optional<SaveProblem> problem = GameManager::TakeSaveProblemToTell())
    messages->ShowMessage(Translations::GetStringValue(NoticeKey(*problem)), false);
}

}  // namespace game
