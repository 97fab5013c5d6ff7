/*
 * Prepares a world for the game: puts the templates of the puzzle, loading and story screens into
 * its asset catalog, then ties scene names to the functions that build them.
 */
#include "game/scenes/scene_catalog.h"

#include "engine/assets/asset_system.h"
#include "engine/scene/world.h"

#include "game/flow/loading_screens.h"
#include "game/flow/story_screens.h"
#include "game/puzzle/brackenfold_input_handler.h"
#include "game/scenes/demo_hand_interface.h"
#include "game/scenes/game_interface.h"
#include "game/scenes/init_scene.h"
#include "game/scenes/key_play_interface.h"
#include "game/scenes/puzzle_scene.h"
#include "game/scenes/puzzle_templates.h"
#include "game/scenes/title_scene.h"
#include "game/state/game_manager.h"

namespace game {

void RegisterScenes(engine::World& world) {
  // The same shared handler that PuzzleSceneConfig::Shipped gives the controller. With a different
  // one here, pieces would listen to a handler the controller does not use.
  RegisterPuzzleTemplates(world.Assets().Catalog(), BrackenfoldInputHandler::Shared());
  RegisterLoadingScreenTemplates(world.Assets().Catalog());
  RegisterStoryScreenTemplates(world.Assets().Catalog());
  world.RegisterScene(kFirstScene, BuildInitScene);
  world.RegisterScene(kTitleScene, BuildTitleScene);
  world.RegisterSceneAlias(kHomeScene, kTitleScene);
  // The puzzle's own tests build the board alone; the game plays it under its interface.
  world.RegisterScene(GameManager::gameId, [](engine::World& w) {
    BuildPuzzleScene(w, PuzzleSceneConfig::Shipped());
    BuildGameInterface(w);
    BuildKeyPlayInterface(w);
    BuildDemoHandInterface(w);
  });
}

}  // namespace game
