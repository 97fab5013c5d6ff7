#include "game/flow/init.h"

#include "game/flow/scene_loader.h"
#include "game/state/game_manager.h"
#include "game/state/scene_names.h"
#include "game/state/translations.h"

namespace game {

void Init::OnCreate() {
  GameManager::LoadGame();
  Translations::Init();
}

void Init::OnStart() {
  if (SceneLoader* loader = SceneLoader::current.Get()) loader->LoadScene(kTitleScene);
}

}  // namespace game
