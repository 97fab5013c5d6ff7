/*
 * Copies the current transition's state into a JSON object, or returns JSON null when there is
 * none.
 */
#include "app/story_state.h"

#include "game/flow/transition_game.h"

namespace app {

engine::JsonRecord StoryTransitionState() {
  const game::TransitionGame* story = game::TransitionGame::current.Get();
  if (!story) return nullptr;
  engine::JsonRecord entry = engine::JsonRecord::object();
  entry["showing"] = story->IsFading();
  // The story's difficulty is read only while "showing" is true; otherwise the entry is -1.
  entry["difficulty"] = story->IsFading() ? story->StoryDifficulty() : -1;
  entry["storyShown"] = story->CurrentScreen() != nullptr && story->CurrentScreen()->ActiveSelf();
  entry["skipButtonVisible"] = story->SkipButtonShown();
  entry["readyToSkip"] = story->ReadyToSkip();
  entry["skipClicks"] = story->SkipClicks();
  entry["fading"] = story->FadeUnderWay();
  return entry;
}

}  // namespace app
