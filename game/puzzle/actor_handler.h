#pragma once
// Places the level's animals on their tiles, facing a random way: the skunks
// first, then the friendly animals, so a tile named in both lists gets a skunk.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class BrackenfoldAssetHandler;
class EnemyActor;
class FriendlyActor;
class GridHandler;
class GridTile;

class ActorHandler final : public engine::Component {
 public:
  void SpawnEnemyActors(GridHandler& gridHandler, const std::vector<int>& positions);
  void SpawnEnemyActor(GridTile& tile);
  void SpawnFriendlyActors(GridHandler& gridHandler, const std::vector<int>& positions);
  void SpawnFriendlyActor(GridTile& tile);
  void CleanupAllActors();

  std::vector<engine::Ref<FriendlyActor>> friendlyActors;
  std::vector<engine::Ref<EnemyActor>> enemyActors;
  engine::Ref<BrackenfoldAssetHandler> assetHandler;

 protected:
  void OnCreate() override;
};

}  // namespace game
