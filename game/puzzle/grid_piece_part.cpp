/*
 * Ties a piece's cell to the tile beneath it. The work comes in two steps that the piece runs in
 * order: the tile check moves the cell's registration from its former tile to the one now under
 * it, and the blocker update then has the animals on both tiles look again and starts or stops the
 * cloud. The former tile is remembered between the two steps.
 */
#include "game/puzzle/grid_piece_part.h"

#include "engine/assets/object_template.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"

#include "game/puzzle/brackenfold_asset_handler.h"
#include "game/puzzle/grid_actor.h"
#include "game/puzzle/grid_tile.h"
#include "game/puzzle/piece_blocker.h"

namespace game {
namespace {
constexpr float kProbeLength = 10.0f;
}

void GridPiecePart::ToggleBlocker(BrackenfoldAssetHandler& assetHandler) {
  const BrackenfoldDifficulty* set = assetHandler.LoadedDifficulty();
  const engine::ObjectTemplate* blockerTemplate =
      set ? set->blockerTemplateHandle.Result() : nullptr;
  if (!blockerTemplate) return;
  const engine::Vector3 cell = GetTransform().Position();
  // The cloud is made at height 0 under the cell and parented to it, so it travels with the piece.
  engine::GameObject& cloud = blockerTemplate->Instantiate(
      GetWorld(), {cell.x, 0.0f, cell.z}, engine::Quaternion::Identity(), &Owner());
  if (auto* found = cloud.GetComponent<PieceBlocker>()) blocker = found;
}

void GridPiecePart::CheckForTile() {
  oldTile = tile;
  if (GridTile* current = tile.Get()) {
    // The link is cleared before the tile is told, so that during the removal this cell already
    // counts as lying on no tile.
    tile.Reset();
    current->RemovePiecePart(*this);
  }
  tile.Reset();
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(GetWorld(), engine::Ray::Downward(GetTransform().Position()),
                                kProbeLength, gridMask, hit)) {
    SetWarningColor();
    return;
  }
  engine::GameObject* object = hit.object.Get();
  if (GridTile* found = object ? object->GetComponent<GridTile>() : nullptr) {
    tile = found;
    found->AddPiecePart(*this);
  }
}

void GridPiecePart::UpdateBlockerData() {
  // If the cell stayed on its tile, the same animal is asked twice, which does no harm because it
  // fires only on a change.
  if (GridTile* old = oldTile.Get(); old && old->tileActor) old->tileActor->Cover();
  GridTile* current = tile.Get();
  if (current && current->tileActor) current->tileActor->Cover();
  if (PieceBlocker* cloud = blocker.Get()) {
    // The cast gives null for a friend and also for a tile with no animal, so only a skunk starts
    // the cloud.
    const bool onSkunk =
        current && dynamic_cast<const EnemyActor*>(current->tileActor.Get()) != nullptr;
    if (onSkunk) {
      cloud->PlayBlockingAnimation();
    } else {
      cloud->StopBlockingAnimation();
    }
  }
}

void GridPiecePart::SetWarningColor() { SetFloorColor(kWarningColor); }
void GridPiecePart::SetDefaultColor() { SetFloorColor(defaultColor); }

void GridPiecePart::SetFloorColor(engine::Color color) {
  engine::MeshRenderer* floor = tileFloorRenderer.Get();
  if (!floor) return;
  floor->OwnMaterial().SetColor("_BaseColor", color);
  // The mark follows the colour itself, so whichever call changes the floor also shows or hides
  // it.
  if (engine::GameObject* mark = warningMark.Get()) mark->SetActive(color == kWarningColor);
}

engine::Color GridPiecePart::FloorColor() const {
  const engine::MeshRenderer* floor = tileFloorRenderer.Get();
  const engine::Material* material = floor ? floor->DrawnMaterial() : nullptr;
  return material ? material->GetColor("_BaseColor") : engine::Color::Clear();
}

// A cell that goes while it lies on a tile leaves it, so the tile never counts a
// cell that is gone.
void GridPiecePart::OnDestroy() {
  GridTile* current = tile.Get();
  // A tile that is itself being destroyed is not told, as when the whole board goes.
  if (current && !current->IsBeingDestroyed()) current->RemovePiecePart(*this);
}

}  // namespace game
