/*
 * Runs a scene switch as a sequence: wait until leaving is allowed, request the scene, then follow
 * the load until it is done.
 */
#include "game/flow/scene_loader.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"

#include "game/flow/loading_screen.h"
#include "game/state/game_manager.h"
#include "game/state/scene_names.h"

namespace game {

void SceneLoader::OnCreate() {
  current = *this;
  GetWorld().KeepAcrossScenes(Owner());
}

void SceneLoader::LoadScene(std::string scene) { StartSequence(LoadSceneAsync(std::move(scene))); }

engine::Sequence SceneLoader::LoadSceneAsync(std::string scene) {
  // Only a switch asked for in the run's first seconds waits here: the boot's.
  while (GetWorld().Clock().Time() < GameManager::minLoadingTime) co_await engine::NextFrame{};
  // Read after the wait, so it names the scene really being left.
  GameManager::previousScene = GetWorld().ActiveSceneName();
  if (GameManager::previousScene == kFirstScene) {
    while (LoadingScreen::current && !LoadingScreen::current->isReady) co_await engine::NextFrame{};
  }
  const engine::SceneLoadHandle load = GetWorld().LoadScene(scene);
  // Without a load handle the sequence ends here, with previousScene already overwritten.
  if (!load) co_return;
  while (!load->IsDone()) co_await engine::NextFrame{};
  engine::Log::Dev("New scene is loaded!");
}

}  // namespace game
