/*
 * Feeds finger events to the scene's input system and steps the game between them, so that each
 * press, move and release is handled before the next. Play works through the pieces in order and
 * compares the tiles each one landed on with its placement, stopping at the first that differs.
 */
#include "tests/game/puzzle/touch_player.h"

#include "engine/input/input_system.h"
#include "engine/scene/world.h"

#include "game/puzzle/grid_piece_part.h"

namespace testing_support {
namespace {
constexpr int kFinger = 0;
}

void TouchPlayer::Tap(engine::Vector2 at) {
  engine::InputSystem& input = fixture_.Controller().GetWorld().Input();
  input.TouchDown(kFinger, at);
  step_(2);
  input.TouchUp(kFinger);
  step_(2);
}

bool TouchPlayer::Play(const std::vector<PiecePlacement>& placements, std::string& why) {
  // The index is also the piece number, so placements must be in piece order, as the solver gives
  // them.
  for (std::size_t i = 0; i < placements.size(); ++i) {
    game::GridPiece& piece = fixture_.Piece(static_cast<int>(i));
    engine::InputSystem& input = piece.GetWorld().Input();
    // Turning in the slot keeps the middle of the cells in place: tap there, press there.
    engine::Vector3 middle{};
    for (const auto& part : piece.partList) middle += part->GetTransform().Position();
    middle = middle / static_cast<float>(piece.partList.size());
    const engine::Vector2 press = fixture_.ScreenOf(middle);
    for (int t = 0; t < placements[i].quarterTurns; ++t) Tap(press);

    input.TouchDown(kFinger, press);
    step_(2);
    // A press alone does not pick the piece up; this first move starts the drag.
    engine::Vector2 finger{press.x + 30.0f, press.y + 30.0f};
    input.TouchMove(kFinger, finger);
    step_(2);
    if (!piece.isHeld) {
      why = "piece " + std::to_string(i) + " was not picked up";
      return false;
    }
    // The held piece follows the finger; move it by what its first cell still lacks.
    const engine::Vector2 cell = fixture_.ScreenOf(piece.partList[0]->GetTransform().Position());
    const engine::Vector2 tile =
        fixture_.ScreenOf(fixture_.Tile(placements[i].tiles[0]).GetTransform().Position());
    // Corrects by a difference: with the cell at x 200 and its tile at 260, the finger moves 60
    // further, wherever it holds the piece.
    finger += tile - cell;
    input.TouchMove(kFinger, finger);
    step_(2);
    input.TouchUp(kFinger);
    step_(2);
    if (fixture_.TilesOf(static_cast<int>(i)) != placements[i].tiles) {
      why = "piece " + std::to_string(i) + " did not land on its tiles";
      return false;
    }
  }
  return true;
}

}  // namespace testing_support
