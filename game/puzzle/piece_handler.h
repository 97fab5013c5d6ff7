#pragma once
// Makes the level's pieces, one per entry of its piece list, each small in its own
// start slot beside the board, and removes them when the board is rebuilt.

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace game {

class BrackenfoldAssetHandler;
class GridPiece;
class PieceTypeHandler;

class PieceHandler final : public engine::Component {
 public:
  void SpawnPieces(const std::vector<int>& types);
  void CleanupPieces();

  std::shared_ptr<const PieceTypeHandler> pieceTypes;
  std::vector<engine::Ref<engine::GameObject>> defaultPieceTransforms;
  std::vector<engine::Ref<GridPiece>> gridPieces;
  engine::Vector3 smallSize{0.5f, 0.5f, 0.5f};
  engine::Ref<BrackenfoldAssetHandler> assetHandler;

 protected:
  void OnCreate() override;
};

}  // namespace game
