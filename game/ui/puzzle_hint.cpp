/*
 * Answers a press of the hint button with a pulsing, see-through copy of a piece, placed over the
 * board. ShowHint clears the last ghost, asks HintForBoard for a move, has BuildGhost make and
 * pose the copy, and starts Pulse to animate it and remove it when its time is up. ghost_ links
 * these steps: Pulse reads it afresh each frame and ends when it is empty.
 */
#include "game/ui/puzzle_hint.h"

#include <cmath>
#include <numbers>

#include "engine/anim/animator.h"
#include "engine/assets/object_template.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/opacity_group.h"
#include "engine/scene/world.h"

#include "game/audio/audio_manager.h"
#include "game/puzzle/board_hint.h"
#include "game/puzzle/brackenfold.h"
#include "game/puzzle/brackenfold_asset_handler.h"
#include "game/puzzle/grid_handler.h"
#include "game/puzzle/grid_piece.h"
#include "game/puzzle/grid_piece_part.h"
#include "game/puzzle/grid_tile.h"
#include "game/puzzle/piece_handler.h"
#include "game/puzzle/piece_type_handler.h"
#include "game/ui/game_ui.h"

namespace game {
namespace {

const GridTile* TileWithId(const GridHandler& grid, int id) {
  for (const auto& tile : grid.gridTiles) {
    if (tile && tile->gridID == id) return tile.Get();
  }
  return nullptr;
}

}  // namespace

void PuzzleHint::OnStart() {
  if (engine::Button* button = hintButton.Get())
    click_ = button->onClick.Subscribe([this] { ShowHint(); });
}

void PuzzleHint::ShowHint() {
  const GameUI* ui = GameUI::current.Get();
  Brackenfold* controller = Brackenfold::current.Get();
  // Presses are ignored until the board is ready and the UI takes input; the last hint and its
  // ghost then stay untouched.
  if (!ui || !ui->canInteract || !controller || !controller->isReady) return;
  asked_ = true;
  ClearGhost();
  lastHint_ = HintForBoard(*controller);
  if (AudioManager* audio = AudioManager::current.Get()) audio->PlayButtonSound();
  // No hint was found: the press has still made its sound and removed the old ghost.
  if (!lastHint_) return;
  if (engine::GameObject* ghost = BuildGhost(*controller, *lastHint_)) {
    ghost_ = *ghost;
    pulse_ = StartSequence(Pulse());
  }
}

engine::GameObject* PuzzleHint::BuildGhost(Brackenfold& controller, const PieceHint& hint) {
  PieceHandler* pieces = controller.pieceHandler.Get();
  BrackenfoldAssetHandler* assets = controller.assetHandler.Get();
  const GridHandler* grid = controller.gridHandler.Get();
  const auto index = static_cast<std::size_t>(hint.piece);
  // A negative piece number turns into a huge index in the cast and fails the range check as well.
  if (!pieces || !assets || !grid || index >= pieces->gridPieces.size()) return nullptr;
  const GridPiece* piece = pieces->gridPieces[index].Get();
  const engine::ObjectTemplate* shape = piece ? assets->GetPieceTemplate(piece->shape) : nullptr;
  // Only a Place hint needs a tile, and it must carry at least one, since front() on an empty list
  // is undefined.
  const GridTile* target =
      hint.action == PieceHint::Action::Place ? TileWithId(*grid, hint.tiles.front()) : nullptr;
  // The checks on the hint end before Instantiate, so a hint that cannot be shown leaves no stray
  // object in the world.
  if (!shape || (hint.action == PieceHint::Action::Place && !target)) return nullptr;

  engine::GameObject& ghost = shape->Instantiate(GetWorld());
  ghost.SetName("HintGhost");
  GridPiece* look = ghost.GetComponent<GridPiece>();
  const std::size_t type = static_cast<std::size_t>(Brackenfold::levelData->pieceTypes[index]);
  look->SetupPiece(pieces->pieceTypes->types[type], *assets);
  // A picture over the board: no finger takes it, and it follows no pointer.
  look->SetEnabled(false);
  ghost.SetLayerRecursively(engine::LayerMask::kIgnoreRaycast);
  if (auto* animator = ghost.GetComponent<engine::Animator>()) animator->SetEnabled(false);

  engine::Transform& at = ghost.GetTransform();
  const engine::Transform& now = piece->GetTransform();
  // A piece to be lifted is shown right above where it lies, turned the same way.
  if (hint.action == PieceHint::Action::Lift) {
    at.SetRotation(now.Rotation());
    at.SetPosition({now.Position().x, GridPiece::kHeldHeight, now.Position().z});
    return &ghost;
  }
  // Each tap is a quarter turn about the world's up axis, added to the piece's present rotation: 3
  // taps turn it by 270 degrees.
  const engine::Quaternion taps =
      engine::Quaternion::AngleAxis(90.0f * static_cast<float>(hint.taps), engine::Vector3::Up());
  at.SetRotation(taps * now.Rotation());
  // Standing at the origin with its final rotation, the ghost shows its first cell's offset
  // directly as that cell's position. Subtracting it puts that cell on the target: with the tile
  // at x 4, z 2 and the cell at x 1, z -1, the ghost goes to x 3, z 3. The rotation must therefore
  // be set before this.
  at.SetPosition({0.0f, GridPiece::kHeldHeight, 0.0f});
  const engine::Vector3 cell = look->partList.front()->GetTransform().Position();
  const engine::Vector3 tile = target->GetTransform().Position();
  at.SetPosition({tile.x - cell.x, GridPiece::kHeldHeight, tile.z - cell.z});
  return &ghost;
}

void PuzzleHint::ClearGhost() {
  // The old pulse must stop first. It looks up ghost_ each frame, so it would go on to animate the
  // next ghost and destroy it too early, by its own older start time.
  StopSequence(pulse_);
  if (engine::GameObject* ghost = ghost_.Get()) GetWorld().Destroy(*ghost);
  ghost_.Reset();
}

engine::Sequence PuzzleHint::Pulse() {
  const double start = GetWorld().Clock().Time();
  for (;;) {
    engine::GameObject* ghost = ghost_.Get();
    if (!ghost) co_return;
    const double shown = GetWorld().Clock().Time() - start;
    if (shown >= kShowSeconds) break;
    // Runs from 0 to 1 at half a period and back to 0. The scale swings between 1 and 1.08 while
    // the opacity goes the other way, from 0.75 down to 0.35.
    const auto wave =
        static_cast<float>(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * shown / kPulseSeconds));
    ghost->GetTransform().SetLocalScale(engine::Vector3::One() * (1.0f + 0.08f * wave));
    if (auto* group = ghost->GetComponent<engine::OpacityGroup>())
      group->SetOpacity(0.75f - 0.4f * wave);
    co_await engine::NextFrame{};
  }
  // Cleans up here and not through ClearGhost, which would stop the very sequence that is running.
  if (engine::GameObject* ghost = ghost_.Get()) GetWorld().Destroy(*ghost);
  ghost_.Reset();
}

}  // namespace game
