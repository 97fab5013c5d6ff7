#include "game/flow/init.h"

#include "game/flow/scene_loader.h"
#include "game/state/game_manager.h"
#include "game/state/scene_names.h"
#include "game/state/translations.h"
#include "game/widgets/translatable.h"

namespace game {

void Init::OnCreate() {
  GameManager::LoadGame();
  Translations::Init();
  // The overlays built before this one (the logo's and the story's words) took
  // the texts before the saved language was known; no frame has shown them yet.
  TranslateAll(GetWorld());
}

void Init::OnStart() {
  if (SceneLoader* loader = SceneLoader::current.Get()) loader->LoadScene(kTitleScene);
}

}  // namespace game
