#pragma once
// Builds the board: one grid-lines object spanning the whole rectangle and one
// tile per cell, numbered column by column. Tile centres are one tile size apart
// and the board is centred on its origin.

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace game {

class BrackenfoldAssetHandler;
class GridTile;

class GridHandler final : public engine::Component {
 public:
  static constexpr float tileSize = 1.75f;

  void SetGridSize(engine::Vector2 size);
  void GenerateGrid();
  void FadeOut();
  void FadeIn();
  void CleanupGrid();

  // The world centre of the tile in column c and row r of the current size.
  [[nodiscard]] engine::Vector3 TileCenter(int column, int row) const;
  [[nodiscard]] GridTile* FindTile(int id) const;

  std::vector<engine::Ref<GridTile>> gridTiles;
  engine::Vector2 gridSize{4.0f, 4.0f};
  engine::Vector3 gridOrigin{};
  engine::Ref<engine::GameObject> grid;
  engine::Ref<engine::Animator> gridAnimator;
  engine::Ref<BrackenfoldAssetHandler> assetHandler;

 protected:
  void OnCreate() override;

 private:
  void CreateGridLines();
};

}  // namespace game
