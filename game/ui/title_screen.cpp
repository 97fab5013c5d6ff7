#include "game/ui/title_screen.h"

#include "game/flow/loading_screen.h"
#include "game/state/game_manager.h"

namespace game {

void TitleScreen::OnCreate() { current = *this; }

void TitleScreen::OnStart() {
  if (LoadingScreen* loading = LoadingScreen::current.Get()) loading->Hide();
  StartSequence(SetCanInteractDelayed());
}

engine::Sequence TitleScreen::SetCanInteractDelayed() {
  co_await GameManager::waitFor1s;
  canInteract = true;
}

void TitleScreen::Play() {
  if (isBusy || !canInteract) return;
  isBusy = true;
  if (GameManager::CurrentSaveSlot() < 0) GameManager::SetCurrentSaveSlot(0);
  GameManager::level = 0;
  GameManager::difficulty = GameManager::GetDifficultyFromLevel();
  if (LoadingScreen* loading = LoadingScreen::current.Get()) loading->Show(kFirstLevelPicture, GameManager::gameId);
}

}  // namespace game
