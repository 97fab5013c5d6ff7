#pragma once
// Places the scenery of the loaded difficulty around the board.

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace game {

class BrackenfoldAssetHandler;

class EnvironmentHandler final : public engine::Component {
 public:
  void SpawnEnvironment(BrackenfoldAssetHandler& assetHandler);
  void CleanUpEnvironment();

  engine::Ref<engine::GameObject> environment;
};

}  // namespace game
