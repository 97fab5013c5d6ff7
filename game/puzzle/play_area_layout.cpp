#include "game/puzzle/play_area_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/screen.h"
#include "engine/scene/game_object.h"

#include "game/puzzle/grid_handler.h"
#include "game/puzzle/grid_piece.h"
#include "game/puzzle/piece_handler.h"

namespace game {
namespace {

int RowsFor(int pieces) { return std::max(1, (pieces + 1) / 2); }

}  // namespace

void PlayAreaLayout::OnLateUpdate() {
  if (!grid || !pieces) return;
  const engine::Vector2 board = grid->gridSize;
  const int inPlay = static_cast<int>(pieces->gridPieces.size());
  // Slots move their pieces with them, so only a fresh level is set out anew.
  if ((board != laidOutFor_ || inPlay != laidOutPieces_) && PiecesAreAllInTheirSlots()) {
    PlaceSlots(board, inPlay);
    laidOutFor_ = board;
    laidOutPieces_ = inPlay;
    framedAspect_ = 0.0f;
  }
  if (engine::Screen::Aspect() != framedAspect_ && laidOutPieces_ >= 0)
    FrameCamera(laidOutFor_, laidOutPieces_);
}

bool PlayAreaLayout::PiecesAreAllInTheirSlots() const {
  for (const auto& piece : pieces->gridPieces) {
    if (!piece) continue;
    if (piece->isHeld || piece->GetTransform().LocalPosition() != engine::Vector3::Zero())
      return false;
  }
  return true;
}

void PlayAreaLayout::PlaceSlots(engine::Vector2 board, int piecesInPlay) {
  const float columnX = board.x * GridHandler::tileSize / 2.0f + kSlotGap;
  const int rows = RowsFor(piecesInPlay);
  const auto& slots = pieces->defaultPieceTransforms;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    engine::GameObject* slot = slots[i].Get();
    if (!slot) continue;
    const int row = static_cast<int>(i) / 2;
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    // Rows in use sit centred beside the board; spare ones continue below them.
    const float z = (static_cast<float>(rows - 1) / 2.0f - static_cast<float>(row)) * kRowPitch;
    slot->GetTransform().SetPosition({side * columnX, 0.0f, z + grid->gridOrigin.z});
  }
}

void PlayAreaLayout::FrameCamera(engine::Vector2 board, int piecesInPlay) {
  engine::Camera* view = camera.Get();
  if (!view) return;
  framedAspect_ = engine::Screen::Aspect();
  const float t = GridHandler::tileSize;
  // What must be seen: the board, and the slot columns with room for a piece each.
  const float halfWidth = board.x * t / 2.0f + kSlotGap + 1.9f;
  const float halfDepth =
      std::max(board.y * t / 2.0f, static_cast<float>(RowsFor(piecesInPlay)) * kRowPitch / 2.0f) +
      1.2f;
  const float vertical = view->FieldOfView() * engine::kDegToRad / 2.0f;
  const float horizontal = std::atan(std::tan(vertical) * framedAspect_);
  const float pitch = kPitchDegrees * engine::kDegToRad;
  // Far enough back for the width, and for the depth seen under the camera's tilt.
  const float forWidth = halfWidth / std::tan(horizontal);
  const float forDepth =
      halfDepth * std::sin(pitch) / std::tan(vertical) + halfDepth * std::cos(pitch);
  const float distance = std::max({forWidth, forDepth, 8.0f});
  const engine::Vector3 target = grid->gridOrigin + engine::Vector3{0.0f, 0.0f, -0.3f};
  engine::Transform& place = view->GetTransform();
  place.SetPosition(target +
                    engine::Vector3{0.0f, distance * std::sin(pitch), -distance * std::cos(pitch)});
  place.LookAt(target);
}

}  // namespace game
