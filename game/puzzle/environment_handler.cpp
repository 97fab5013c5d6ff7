/*
 * Instantiates the loaded difficulty's scenery template into the world and keeps a reference to
 * the object made, so that the clean-up can destroy it; with no loaded difficulty or template
 * nothing is spawned.
 */
#include "game/puzzle/environment_handler.h"

#include "engine/scene/world.h"

#include "game/puzzle/brackenfold_asset_handler.h"

namespace game {

void EnvironmentHandler::SpawnEnvironment(BrackenfoldAssetHandler& assetHandler) {
  const BrackenfoldDifficulty* set = assetHandler.LoadedDifficulty();
  if (!set || !set->environmentTemplateHandle.IsValid()) return;
  if (const engine::ObjectTemplate* scenery = set->environmentTemplateHandle.Result()) {
    environment = scenery->Instantiate(GetWorld());
  }
}

void EnvironmentHandler::CleanUpEnvironment() {
  if (environment) GetWorld().Destroy(*environment);
  environment.Reset();
}

}  // namespace game
