/*
 * Resets the interface and the board for the next level, then suspends until the board is ready or
 * its controller is gone, looking each reference up afresh.
 */
#include "game/ui/shuffle_board.h"

#include "game/puzzle/brackenfold.h"
#include "game/ui/game_ui.h"

namespace game {

engine::Sequence ShuffleBoard::Shuffle(engine::Ref<GameUI> ui) const {
  engine::Ref<Brackenfold> root = Brackenfold::current;
  // Cleared before the rebuild; left set, it would let the wait below pass at once.
  if (Brackenfold* controller = root.Get()) controller->isReady = false;
  if (GameUI* gameUI = ui.Get()) {
    gameUI->canInteract = false;
    gameUI->OnResetValues();
    gameUI->ClearConfetti();
  }
  if (Brackenfold* controller = root.Get()) controller->ResetBoardToNewLevel();
  co_await engine::WaitUntil{[root] {
    const Brackenfold* controller = root.Get();
    return !controller || controller->isReady;
  }};
  if (GameUI* gameUI = ui.Get()) gameUI->OnRestart();
}

}  // namespace game
