/*
 * Puts animals on the board from loaded templates and takes them off again. Each list of tile ids
 * is walked in order; an id with no tile, or whose tile already has an animal, is passed over. A
 * placed animal and its tile point at each other, and the animal is also kept in one of two lists,
 * from which CleanupAllActors later destroys it. A template that is not loaded costs a warning and
 * leaves the tile empty.
 */
#include "game/puzzle/actor_handler.h"

#include "engine/assets/object_template.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/world.h"

#include "game/puzzle/brackenfold_asset_handler.h"
#include "game/puzzle/grid_actor.h"
#include "game/puzzle/grid_handler.h"
#include "game/puzzle/grid_tile.h"

namespace game {
namespace {

// The first tile with the id that has no animal yet, or null.
GridTile* FreeTile(GridHandler& gridHandler, int id) {
  for (const auto& tile : gridHandler.gridTiles) {
    // The search ends at the first tile with this id, taken or not. An id listed twice therefore
    // gets one animal.
    if (tile && tile->gridID == id) return tile->tileActor ? nullptr : tile.Get();
  }
  return nullptr;
}

template <typename Actor>
Actor* Place(const engine::ObjectTemplate& animalTemplate, GridTile& tile, float angle) {
  engine::GameObject& animal = animalTemplate.Instantiate(
      tile.GetWorld(), tile.GetTransform().Position(),
      engine::Quaternion::AngleAxis(angle, engine::Vector3::Up()), &tile.Owner());
  Actor* actor = animal.GetComponent<Actor>();
  if (actor) {
    actor->tile = tile;
    // This link is what FreeTile tests, so it must be set before the next id is looked up.
    tile.tileActor = actor;
  }
  return actor;
}

}  // namespace

void ActorHandler::OnCreate() { assetHandler = GetComponent<BrackenfoldAssetHandler>(); }

void ActorHandler::SpawnEnemyActors(GridHandler& gridHandler, const std::vector<int>& positions) {
  for (int id : positions) {
    if (GridTile* tile = FreeTile(gridHandler, id)) SpawnEnemyActor(*tile);
  }
}

void ActorHandler::SpawnEnemyActor(GridTile& tile) {
  const float angle = engine::Random::Range(0.0f, 360.0f);
  const engine::ObjectTemplate* skunk =
      assetHandler ? assetHandler->skunkTemplateHandle.Result() : nullptr;
  if (!skunk) {
    engine::Log::Warning("The skunk's template is not loaded; no skunk is placed on tile " +
                         std::to_string(tile.gridID) + ".");
    return;
  }
  if (EnemyActor* actor = Place<EnemyActor>(*skunk, tile, angle)) enemyActors.emplace_back(actor);
}

void ActorHandler::SpawnFriendlyActors(GridHandler& gridHandler,
                                       const std::vector<int>& positions) {
  for (int id : positions) {
    if (GridTile* tile = FreeTile(gridHandler, id)) SpawnFriendlyActor(*tile);
  }
}

void ActorHandler::SpawnFriendlyActor(GridTile& tile) {
  const float angle = engine::Random::Range(0.0f, 360.0f);
  const BrackenfoldDifficulty* set = assetHandler ? assetHandler->LoadedDifficulty() : nullptr;
  // The friend's template belongs to the loaded difficulty, whereas the skunk's is held by the
  // asset handler itself.
  const engine::ObjectTemplate* friendly = set ? set->friendlyTemplateHandle.Result() : nullptr;
  if (!friendly) {
    engine::Log::Warning(
        "The friendly animal's template is not loaded; no friend is placed on tile " +
        std::to_string(tile.gridID) + ".");
    return;
  }
  if (FriendlyActor* actor = Place<FriendlyActor>(*friendly, tile, angle))
    friendlyActors.emplace_back(actor);
}

void ActorHandler::CleanupAllActors() {
  for (const auto& actor : enemyActors) {
    // Destroys the whole game object, not just the actor component. An animal that is already gone
    // leaves an empty reference and is skipped.
    if (actor) GetWorld().Destroy(actor->Owner());
  }
  for (const auto& actor : friendlyActors) {
    if (actor) GetWorld().Destroy(actor->Owner());
  }
  // Cleared only after the loops, which need the references to find the objects.
  enemyActors.clear();
  friendlyActors.clear();
}

}  // namespace game
