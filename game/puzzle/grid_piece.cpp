/*
 * Carries a piece through pick-up, drag, drop and turn. Holding sets isHeld, the update moves the
 * piece only if it follows the pointer, and a cancel event ends the hold. A drop or a turn on the
 * board then runs the validity check, which probes for tiles under the cells, refreshes the
 * animals and clouds, and either snaps the piece to the grid or sends it back to its slot. Moves
 * of the player's are reported to the current puzzle controller, if there is one.
 */
#include "game/puzzle/grid_piece.h"

#include <limits>

#include "engine/input/input_system.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"

#include "game/audio/game_audio.h"
#include "game/audio/sound_keys.h"
#include "game/puzzle/brackenfold.h"
#include "game/puzzle/brackenfold_input_handler.h"
#include "game/puzzle/grid_piece_part.h"
#include "game/puzzle/grid_tile.h"
#include "game/puzzle/piece_blocker.h"
#include "game/puzzle/pointer.h"

namespace game {
namespace {

void ReportMove() {
  if (Brackenfold* controller = Brackenfold::current.Get()) controller->moveEvent.Invoke();
}

}  // namespace

void GridPiece::OnCreate() {
  if (!mainCamera) mainCamera = engine::Camera::Main(GetWorld());
  if (!animator) animator = GetComponent<engine::Animator>();
}

void GridPiece::OnEnable() {
  if (!inputHandler) return;
  // Both events end a hold the same way; if both arrive, the second finds isHeld false and does
  // nothing.
  clickCancel_ = inputHandler->ClickCancelEvent.Subscribe([this] { HoldCancel(); });
  tapCancel_ = inputHandler->TapCancelEvent.Subscribe([this] { HoldCancel(); });
}

void GridPiece::OnDisable() {
  clickCancel_.Disconnect();
  tapCancel_.Disconnect();
}

void GridPiece::SetupPiece(const PieceType& type, BrackenfoldAssetHandler& assetHandler) {
  shape = type.type;
  for (int index : type.blockedParts) {
    // Blocked cells come from the piece-type table as indices into partList; those outside the
    // list are skipped.
    if (index < 0 || index >= static_cast<int>(partList.size())) continue;
    if (GridPiecePart* part = partList[static_cast<std::size_t>(index)].Get()) {
      part->isBlocker = true;
      part->ToggleBlocker(assetHandler);
    }
  }
  for (const auto& part : partList) {
    if (part) part->SetDefaultColor();
  }
}

void GridPiece::Hold(engine::Vector3 hitPoint) {
  followsPointer_ = true;
  GetTransform().SetLocalScale(engine::Vector3::One());
  // Keeps the distance from the grabbed point to the piece's origin, so the piece does not jump to
  // centre itself under the pointer.
  offset = GetTransform().Position() - hitPoint;
  BeginHold();
}

void GridPiece::HoldInPlace() {
  followsPointer_ = false;
  GetTransform().SetLocalScale(engine::Vector3::One());
  const engine::Vector3 at = GetTransform().Position();
  GetTransform().SetPosition({at.x, kHeldHeight, at.z});
  BeginHold();
}

void GridPiece::BeginHold() {
  isHeld = true;
  for (const auto& part : partList) {
    if (!part) continue;
    part->SetDefaultColor();
    if (part->blocker) part->blocker->StopBlockingAnimation();
  }
  PlayGameOneShot(sounds::kPickUp);
}

void GridPiece::TurnHeld() {
  if (!isHeld || partList.empty() || !partList.front()) return;
  const engine::Vector3 cell = partList.front()->GetTransform().Position();
  // The axis is vertical, so only the pivot's x and z matter to the turn.
  TurnAbout({cell.x, GetTransform().Position().y, cell.z});
  PlayGameOneShot(sounds::kTurn);
}

void GridPiece::ReturnToSlot() {
  if (!isHeld) return;
  isHeld = false;
  ResetPiece();
  // The cells leave the tiles they lay on before the piece was picked up.
  CheckPartValidity();
  PlayGameOneShot(sounds::kDrop);
}

void GridPiece::OnUpdate() {
  if (!isHeld || !followsPointer_) return;
  const engine::Camera* camera = engine::Camera::Main(GetWorld());
  if (!camera) return;
  const engine::Vector2 pointer =
      PointerPosition(GetWorld(), inputHandler ? inputHandler->inputType : InputTypes::Touch);
  const engine::Ray ray = camera->ScreenPointToRay(pointer);
  engine::RaycastHit hit;
  // When the ray hits nothing in holdMask, the piece stays where it was last frame.
  if (!engine::Physics::Raycast(GetWorld(), ray, kRayLength, holdMask, hit)) return;
  const engine::Vector3 p = hit.point;
  const engine::Vector3 d = ray.direction;
  GetTransform().SetPosition({p.x + offset.x + d.x * (p.y + offset.y), kHeldHeight,
                              p.z + offset.z + d.z * (p.y + offset.y)});
}

void GridPiece::HoldCancel() {
  if (!isHeld) return;
  isHeld = false;
  PlayGameOneShot(sounds::kDrop);
  // This must come before IsOnBoard, which reads the tiles that the check has just found. A drop
  // off the board is therefore no move.
  CheckPartValidity();
  if (IsOnBoard()) ReportMove();
}

bool GridPiece::IsOnBoard() const {
  for (const auto& part : partList) {
    if (part && part->tile) return true;
  }
  return false;
}

void GridPiece::Tap(engine::Vector3 hit) {
  // On the board the piece turns about the cell nearest the tap, which stays over its tile, and is
  // then checked and snapped again.
  if (IsOnBoard()) {
    if (GridPiecePart* closest = CheckForClosestPart(hit)) {
      const engine::Vector3 cell = closest->GetTransform().Position();
      TurnAbout({cell.x, GetTransform().Position().y, cell.z});
      CheckPartValidity();
      PlayGameOneShot(sounds::kTurn);
      ReportMove();
    }
    return;
  }
  engine::Vector3 sum{};
  int count = 0;
  for (const auto& part : partList) {
    if (!part) continue;
    sum += part->GetTransform().Position();
    ++count;
  }
  if (count == 0) return;
  // In the slot it turns about the average of its cells. No validity check follows: with no cell
  // over a tile it would reset the piece to the slot's origin and undo the shift this turn gives.
  TurnAbout({sum.x / static_cast<float>(count), GetTransform().Position().y,
             sum.z / static_cast<float>(count)});
  PlayGameOneShot(sounds::kTurn);
  ReportMove();
}

void GridPiece::TurnAbout(engine::Vector3 pivot) {
  GetTransform().RotateAround(pivot, engine::Vector3::Up(), 90.0f);
}

GridPiecePart* GridPiece::CheckForClosestPart(engine::Vector3 hit) const {
  GridPiecePart* closest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (const auto& part : partList) {
    if (!part) continue;
    const float distance = engine::Vector3::Distance(part->GetTransform().Position(), hit);
    if (distance < best) {  // strictly less: on a tie the earlier cell wins
      best = distance;
      closest = part.Get();
    }
  }
  return closest;
}

// Looks under every cell even after one has found a tile, since each probe also updates that
// cell's registration and colour. The first cell in list order with a tile becomes the anchor for
// the snap.
GridPiecePart* GridPiece::GetValidPart() {
  GridPiecePart* first = nullptr;
  for (const auto& part : partList) {
    if (!part) continue;
    part->CheckForTile();
    if (!first && part->tile) first = part.Get();
  }
  return first;
}

void GridPiece::CheckPartValidity() {
  GridPiecePart* valid = GetValidPart();
  // A second pass, after all cells have changed tiles; an animal asked during the first could see
  // cells that are about to leave or have yet to arrive.
  for (const auto& part : partList) {
    if (part) part->UpdateBlockerData();
  }
  if (!valid) {
    ResetPiece();
    return;
  }
  const engine::Vector3 piece = GetTransform().Position();
  const engine::Vector3 cell = valid->GetTransform().Position();
  const engine::Vector3 tile = valid->tile->GetTransform().Position();
  // Shifts the whole piece by the gap between the anchor cell and its tile. With the cell at x
  // 1.0, the tile at 0.875 and the piece at 1.2, the piece goes to 1.075; the other cells keep
  // their spacing and line up too.
  GetTransform().SetPosition({piece.x - cell.x + tile.x, kPlacedHeight, piece.z - cell.z + tile.z});
}

// Position and size go back to the slot's, but the rotation stays as the player left it. The
// recolouring clears the warning that cells took on when their probe hit nothing.
void GridPiece::ResetPiece() {
  GetTransform().SetLocalPosition(engine::Vector3::Zero());
  GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
  for (const auto& part : partList) {
    if (part) part->SetDefaultColor();
  }
}

// Asks only that each cell has a tile; overlaps and animals are not looked at, and a piece without
// cells passes.
bool GridPiece::IsPieceValid() const {
  for (const auto& part : partList) {
    if (part && !part->tile) return false;
  }
  return true;
}

void GridPiece::FadeOut() {
  if (animator) animator->SetTrigger("FadeOut");
}

void GridPiece::FadeIn() {
  if (animator) animator->SetTrigger("FadeIn");
}

}  // namespace game
