/*
 * Turns a size in cells into a board of lines and tiles in the world. The size has to be set
 * before the grid is generated; generating takes both templates from the asset handler on the same
 * object, and records what it makes in the references that fading, tile lookup and clean-up work
 * on later.
 */
#include "game/puzzle/grid_handler.h"

#include <string>

#include "engine/assets/object_template.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"

#include "game/puzzle/brackenfold_asset_handler.h"
#include "game/puzzle/grid_tile.h"

namespace game {
namespace {

// Compares the squared length, so a size shorter than 0.00001 counts as zero.
bool IsZero(engine::Vector2 size) { return size.x * size.x + size.y * size.y < 1e-10f; }

}  // namespace

void GridHandler::OnCreate() { assetHandler = GetComponent<BrackenfoldAssetHandler>(); }

void GridHandler::SetGridSize(engine::Vector2 size) {
  // A zero size is still stored; GenerateGrid then returns before making anything.
  if (IsZero(size))
    engine::Log::Warning("Grid Size was set to 0, 0. No grid will be spawned with these settings!");
  gridSize = size;
}

// Half a tile moves from the cell's edge to its centre, and half the board's width centres the
// whole. With four columns of 1.75, column 0 lies at 0.875 - 3.5 = -2.625 from the origin and
// column 3 at 2.625.
engine::Vector3 GridHandler::TileCenter(int column, int row) const {
  const float t = tileSize;
  return {gridOrigin.x + t / 2.0f + static_cast<float>(column) * t - gridSize.x * t / 2.0f,
          gridOrigin.y,
          gridOrigin.z + t / 2.0f + static_cast<float>(row) * t - gridSize.y * t / 2.0f};
}

void GridHandler::GenerateGrid() {
  if (IsZero(gridSize)) return;
  CreateGridLines();
  const engine::ObjectTemplate* tileTemplate =
      assetHandler ? assetHandler->gridTileTemplateHandle.Result() : nullptr;
  if (!tileTemplate || !(gridSize.x > 0.0f)) return;

  int id = 0;
  for (int c = 0; static_cast<float>(c) < gridSize.x; ++c) {
    // Rows run inside columns, so on a 4 by 4 board column 1, row 2 gets id 6.
    for (int r = 0; static_cast<float>(r) < gridSize.y; ++r) {
      engine::GameObject& tileObject = tileTemplate->Instantiate(
          GetWorld(), TileCenter(c, r), engine::Quaternion::Identity(), &Owner());
      GridTile* tile = tileObject.GetComponent<GridTile>();
      tileObject.SetName(std::to_string(id));
      if (tile) {
        tile->gridID = id;
        gridTiles.emplace_back(tile);
      }
      // Counts even when the object has no GridTile, so that later ids still match their cells.
      ++id;
    }
  }
}

void GridHandler::CreateGridLines() {
  const engine::ObjectTemplate* gridTemplate =
      assetHandler ? assetHandler->gridTemplateHandle.Result() : nullptr;
  if (!gridTemplate) return;
  engine::GameObject& lines =
      gridTemplate->Instantiate(GetWorld(), gridOrigin, engine::Quaternion::Identity(), &Owner());
  grid = lines;
  lines.GetTransform().SetLocalScale({gridSize.x * tileSize, 1.0f, gridSize.y * tileSize});
  if (auto* renderer = lines.GetComponent<engine::MeshRenderer>()) {
    renderer->OwnMaterial().SetVector("_GridSize", {gridSize.x, gridSize.y, 0.0f, 0.0f});
  }
  if (auto* animator = lines.GetComponent<engine::Animator>()) gridAnimator = animator;
}

void GridHandler::FadeOut() {
  if (gridAnimator) gridAnimator->SetTrigger("FadeOut");
}

void GridHandler::FadeIn() {
  if (gridAnimator) gridAnimator->SetTrigger("FadeIn");
}

void GridHandler::CleanupGrid() {
  if (grid) GetWorld().Destroy(*grid);
  // Tiles are parented to this object and not to the lines, so each is destroyed on its own.
  for (const auto& tile : gridTiles) {
    if (tile) GetWorld().Destroy(tile->Owner());
  }
  gridTiles.clear();
  grid.Reset();
  gridAnimator.Reset();
}

GridTile* GridHandler::FindTile(int id) const {
  for (const auto& tile : gridTiles) {
    if (tile && tile->gridID == id) return tile.Get();
  }
  return nullptr;
}

}  // namespace game
