#pragma once
// One cell of a piece. It finds the tile under it with a short ray straight down,
// registers on that tile (which colours it), may carry a stink cloud, and tells
// the animals under its old and new tile to look at their cover again.

#include "engine/core/math.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace game {

class BrackenfoldAssetHandler;
class GridTile;
class PieceBlocker;

class GridPiecePart final : public engine::Component {
 public:
  static constexpr engine::Color kWarningColor{1.0f, 0.0f, 0.0f, 1.0f};
  // The floor colour of every cell; the difficulty's colour once its assets are in.
  static inline engine::Color defaultColor{0.0f, 0.0f, 0.0f, 0.0f};

  void ToggleBlocker(BrackenfoldAssetHandler& assetHandler);
  void CheckForTile();
  void UpdateBlockerData();
  void SetWarningColor();
  void SetDefaultColor();
  // The floor colour now shown, for state dumps.
  [[nodiscard]] engine::Color FloorColor() const;

  engine::Ref<GridTile> tile;
  engine::Ref<GridTile> oldTile;
  engine::LayerMask gridMask;
  bool isBlocker = false;
  engine::Ref<PieceBlocker> blocker;
  engine::Ref<engine::MeshRenderer> tileFloorRenderer;
  // Shown while the cell has the warning colour, so that the warning does not rest
  // on telling red from the other colours.
  engine::Ref<engine::GameObject> warningMark;

 protected:
  void OnDestroy() override;

 private:
  void SetFloorColor(engine::Color color);
};

}  // namespace game
