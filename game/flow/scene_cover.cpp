/*
 * Chooses, starts, hides and reports a scene switch's cover, skipping whichever of the two
 * components does not exist.
 */
#include "game/flow/scene_cover.h"

#include "game/flow/loading_screen.h"
#include "game/flow/transition_game.h"
#include "game/state/game_manager.h"

namespace game {

LevelEntry EntryOfLevel(int globalLevel) {
  // With 20 levels per difficulty, 0 and 20 would be first, 21 not.
  const bool first = globalLevel % GameManager::LevelsPerDifficulty() == 0;
  return {first, GameManager::DifficultyOfLevel(globalLevel)};
}

void GoToGameLevel(int globalLevel) {
  const LevelEntry entry = EntryOfLevel(globalLevel);
  if (entry.story) {
    if (TransitionGame* story = TransitionGame::current.Get()) {
      story->FadeIn(0, false, true);
      return;
    }
  }
  // A first level without a story transition lands here too, so EntryOfLevel fills the picture for
  // both.
  if (LoadingScreen* loading = LoadingScreen::current.Get())
    loading->Show(entry.loadingPicture, GameManager::gameId);
}

void HideSceneCover() {
  if (GameManager::transitionGameActive) {
    if (TransitionGame* story = TransitionGame::current.Get()) story->Hide();
    // Cleared even without a story, so the next call reaches the loading screen.
    GameManager::transitionGameActive = false;
  } else if (LoadingScreen* loading = LoadingScreen::current.Get()) {
    loading->Hide();
  }
}

bool SceneCoverIsUp() {
  const TransitionGame* story = TransitionGame::current.Get();
  if (story && (story->IsFading() || story->FadeUnderWay())) return true;
  const LoadingScreen* loading = LoadingScreen::current.Get();
  return loading && (loading->isShowing || loading->IsFading() || loading->CatchesInput());
}

}  // namespace game
