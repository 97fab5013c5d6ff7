/*
 * Runs one sequence that waits, then checks that the load's owner still exists and takes the
 * player out of the scene. timeoutRoutine_ and armer_ are set and cleared together, on stopping,
 * on a dead armer and at the end of the sequence, so a filled handle means a wait is running or
 * firing. OnUpdate drops an arming whose armer has gone.
 */
#include "game/flow/loader_timeout.h"

#include "engine/scene/scene.h"
#include "engine/scene/world.h"

#include "game/flow/loading_screen.h"
#include "game/flow/message_manager.h"
#include "game/flow/scene_loader.h"
#include "game/flow/transition_game.h"
#include "game/state/game_manager.h"
#include "game/state/scene_names.h"
#include "game/state/translations.h"

namespace game {

void LoaderTimeout::OnCreate() {
  current = *this;
  GetWorld().KeepAcrossScenes(Owner());
}

void LoaderTimeout::OnUpdate() {
  if (timeoutRoutine_ && ArmerIsGone()) StopTimeout();
}

void LoaderTimeout::StartTimeout(engine::Component& armer) {
  StopTimeout();
  armer_ = armer;
  timeoutRoutine_ = StartSequence(Timeout());
}

void LoaderTimeout::StopTimeout() {
  if (!timeoutRoutine_) return;
  StopSequence(*timeoutRoutine_);
  timeoutRoutine_.reset();
  armer_ = {};
}

bool LoaderTimeout::HasTimedOutIn(std::string_view scene) const {
  return timedOutScenes_.contains(scene);
}

bool LoaderTimeout::ArmerIsGone() const {
  const engine::Component* armer = armer_.Get();
  return !armer || armer->IsBeingDestroyed();
}

engine::Sequence LoaderTimeout::Timeout() {
  co_await GameManager::waitFor10s;
  // The armer may die in the very frame the wait ends, before an update sees it.
  if (ArmerIsGone()) {
    timeoutRoutine_.reset();
    armer_ = {};
    co_return;
  }
  // Noted before the switch, while the armer's scene can still be asked for its name.
  if (const engine::Scene* scene = armer_.Get()->Owner().GetScene())
    timedOutScenes_.insert(scene->Name());
  if (MessageManager* messages = MessageManager::current.Get())
    messages->ShowMessage(Translations::GetStringValue(kTimeoutMessageKey), true);
  if (GameManager::transitionGameActive) {
    if (TransitionGame* story = TransitionGame::current.Get()) story->Hide();
    GameManager::transitionGameActive = false;
  }
  if (LoadingScreen* loading = LoadingScreen::current.Get()) {
    loading->ShowImmediately();
  } else if (SceneLoader* loader = SceneLoader::current.Get()) {
    loader->LoadScene(kHomeScene);
  }
  // The sequence clears the handle itself instead of calling StopTimeout, which would stop the
  // very sequence that is running.
  timeoutRoutine_.reset();
  armer_ = {};
}

}  // namespace game
