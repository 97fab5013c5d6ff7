/*
 * Plays the puzzle from the keyboard, one frame at a time. OnUpdate first forgets a held piece
 * that was let go elsewhere, then decides whether keys are heard, claims or returns the
 * interface's keys to match, and only then reads the keys. HandleKeys has two states: with a piece
 * in held_, HandleHeldKeys gets the whole frame; otherwise the keys move focused_ or act on the
 * piece it names. The helpers at the top compare the x and z of a piece's cells with the tiles'
 * squares, which is how a pick-up finds its entry place and a move is refused.
 */
#include "game/input/piece_keys.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/input/keyboard.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"

#include "game/puzzle/brackenfold.h"
#include "game/puzzle/brackenfold_input_handler.h"
#include "game/puzzle/grid_handler.h"
#include "game/puzzle/grid_piece.h"
#include "game/puzzle/grid_piece_part.h"
#include "game/puzzle/grid_tile.h"
#include "game/puzzle/interaction_gate.h"
#include "game/puzzle/piece_handler.h"

namespace game {
namespace {

using engine::Key;
using engine::Vector2;
using engine::Vector3;

constexpr float kTile = GridHandler::tileSize;

bool Pressed(const engine::Keyboard& keyboard, Key key) {
  return keyboard.GetKey(key).WasPressedThisFrame();
}

// The tile whose square holds the point seen from above, or null.
const GridTile* TileUnder(const GridHandler& grid, Vector3 point) {
  for (const auto& tile : grid.gridTiles) {
    if (!tile) continue;
    const Vector3 centre = tile->GetTransform().Position();
    // Height is ignored, and both comparisons are strict: a point exactly on the border between
    // two tiles belongs to neither.
    if (std::abs(point.x - centre.x) < kTile * 0.5f && std::abs(point.z - centre.z) < kTile * 0.5f)
      return tile.Get();
  }
  return nullptr;
}

// A cell adds to at most one of the counts, so a piece with both at 0 has each of its cells over a
// free tile.
struct Footing {
  int offBoard = 0;  // cells over no tile
  int onTaken = 0;   // cells over a tile that another piece's cell lies on
};

// Tests a place without moving the piece: the shift is added to each cell's present position. A
// zero shift therefore describes where the piece is now.
Footing FootingAfter(const GridHandler& grid, const GridPiece& piece, Vector3 shift) {
  Footing footing;
  for (const auto& part : piece.partList) {
    if (!part) continue;
    const GridTile* tile = TileUnder(grid, part->GetTransform().Position() + shift);
    if (!tile) {
      ++footing.offBoard;
    } else if (tile->PieceCount() > 0) {
      // Only EntryShift reads this count, for a piece coming from its slot; Move looks at offBoard
      // alone, so a held piece can pass over others.
      ++footing.onTaken;
    }
  }
  return footing;
}

// Where a piece picked up from its slot comes onto the board: its first cell on
// the first tile, in id order, from which every cell lies on a free tile; failing
// that, on the board at all; failing that, the first tile.
Vector3 EntryShift(const GridHandler& grid, const GridPiece& piece) {
  // Needs a first cell that exists; HandleKeys checks this before it calls PickUp.
  const Vector3 anchor = piece.partList.front()->GetTransform().Position();
  std::vector<Vector3> shifts;
  for (const auto& tile : grid.gridTiles) {
    if (!tile) continue;
    const Vector3 centre = tile->GetTransform().Position();
    // The y part stays 0, so the piece keeps its height. With the first cell at x = 3 and a tile
    // centred at x = 5, the shift in x is 2.
    shifts.push_back({centre.x - anchor.x, 0.0f, centre.z - anchor.z});
  }
  if (shifts.empty()) return {};
  // The first pass demands free tiles. The second runs only when no shift passed it, and accepts
  // taken tiles as long as no cell is off the board.
  for (const bool needFree : {true, false}) {
    for (const Vector3& shift : shifts) {
      const Footing footing = FootingAfter(grid, piece, shift);
      if (footing.offBoard == 0 && (!needFree || footing.onTaken == 0)) return shift;
    }
  }
  return shifts.front();
}

}  // namespace

void PieceKeys::OnCreate() { current = *this; }

void PieceKeys::OnDisable() { HoldInterfaceKeys(false); }

// A missing input handler means the keys are not heard, while a missing gate counts as an open
// one.
bool PieceKeys::Plays(const Brackenfold& controller) const {
  if (!controller.isReady || !inputHandler || !inputHandler->ControlsEnabled()) return false;
  const InteractionGate* gate = InteractionGate::Current();
  return !gate || !gate->BlocksInput();
}

void PieceKeys::OnUpdate() {
  Brackenfold* controller = Brackenfold::current.Get();
  const engine::Keyboard* keyboard = GetWorld().Input().GetKeyboard();
  // A finger's release may have dropped the piece the keys held.
  if (GridPiece* piece = held_.Get(); piece && !piece->isHeld) held_.Reset();
  playing_ = controller && keyboard && Plays(*controller);
  // Called in each update, also when the keys are not heard, since that is when the interface must
  // get its keys back.
  HoldInterfaceKeys(playing_);
  // The order of these tests matters: HandleKeys must run in every playing frame, and
  // playedThisRun only decides whether the event still has to fire. Tested first, it would silence
  // the keys after the first one.
  if (!playing_ || !HandleKeys(*controller, *keyboard) || playedThisRun) return;
  playedThisRun = true;
  firstPlayedEvent.Invoke();
}

bool PieceKeys::HandleKeys(Brackenfold& controller, const engine::Keyboard& keyboard) {
  // While a piece is held, Tab cannot move the focus and Escape does not pause; both wait until
  // the piece is released.
  if (GridPiece* piece = held_.Get()) return HandleHeldKeys(controller, *piece, keyboard);
  if (Pressed(keyboard, Key::Tab)) {
    const bool back =
        keyboard.GetKey(Key::LeftShift).IsPressed() || keyboard.GetKey(Key::RightShift).IsPressed();
    MoveFocus(controller, back ? -1 : 1);
    return true;
  }
  if (Pressed(keyboard, Key::Escape)) {
    pauseEvent.Invoke();
    // False, so that pausing does not count as the first key that plays.
    return false;
  }
  GridPiece* piece = focused_.Get();
  // held_ is empty here, so a focused piece that is held is held by something other than the keys,
  // and is left alone.
  if (!piece || piece->isHeld || piece->partList.empty() || !piece->partList.front()) return false;
  if (Pressed(keyboard, Key::Enter) || Pressed(keyboard, Key::Space)) {
    PickUp(controller, *piece);
    return true;
  }
  if (Pressed(keyboard, Key::R)) {
    // As a tap on its first cell.
    piece->Tap(piece->partList.front()->GetTransform().Position());
    // A finger's tap gets its win check from the release event; a key has no such event and must
    // ask for it.
    controller.HandleGameState();
    return true;
  }
  return false;
}

bool PieceKeys::HandleHeldKeys(Brackenfold& controller, GridPiece& piece,
                               const engine::Keyboard& keyboard) {
  constexpr std::pair<Key, Vector2> kArrows[] = {{Key::LeftArrow, {-1.0f, 0.0f}},
                                                 {Key::RightArrow, {1.0f, 0.0f}},
                                                 {Key::UpArrow, {0.0f, 1.0f}},
                                                 {Key::DownArrow, {0.0f, -1.0f}}};
  bool acted = false;
  // Arrows pressed in the same frame are all carried out, each from the place the one before left
  // the piece in. Turning comes after them and dropping last, so R and Enter together turn the
  // piece and then drop it.
  for (const auto& [key, direction] : kArrows) {
    if (!Pressed(keyboard, key)) continue;
    Move(controller, piece, direction);
    acted = true;
  }
  if (Pressed(keyboard, Key::R) || Pressed(keyboard, Key::Space)) {
    piece.TurnHeld();
    acted = true;
  }
  if (Pressed(keyboard, Key::Enter)) {
    // focused_ still names this piece, so the next Enter picks the same one up again.
    held_.Reset();
    piece.HoldCancel();
    controller.HandleGameState();
    return true;
  }
  if (Pressed(keyboard, Key::Escape)) {
    held_.Reset();
    piece.ReturnToSlot();
    return true;
  }
  return acted;
}

void PieceKeys::MoveFocus(const Brackenfold& controller, int step) {
  if (!controller.pieceHandler) return;
  std::vector<GridPiece*> pieces;
  for (const auto& piece : controller.pieceHandler->gridPieces) {
    if (piece) pieces.push_back(piece.Get());
  }
  if (pieces.empty()) return;
  const int count = static_cast<int>(pieces.size());
  // With nothing focused, the start lies just outside the list: -1 going forward leads to the
  // first piece, count going back leads to the last.
  int at = step > 0 ? -1 : count;
  for (int i = 0; i < count; ++i) {
    if (pieces[static_cast<std::size_t>(i)] == focused_.Get()) at = i;
  }
  // Adding count before the second remainder keeps the index from going negative. With 4 pieces, a
  // step back from 0 gives -1, then 3; a step on from 3 gives 4, then 0.
  focused_ = *pieces[static_cast<std::size_t>(((at + step) % count + count) % count)];
}

void PieceKeys::PickUp(const Brackenfold& controller, GridPiece& piece) {
  const GridHandler* grid = controller.gridHandler.Get();
  if (!grid) return;
  // Asked before the hold begins, so that it tells where the piece lay until now. A piece already
  // on the board is held where it is, without an entry shift.
  const bool fromSlot = !piece.IsOnBoard();
  piece.HoldInPlace();
  held_ = piece;
  if (!fromSlot) return;
  const Vector3 shift = EntryShift(*grid, piece);
  piece.GetTransform().SetPosition(piece.GetTransform().Position() + shift);
}

void PieceKeys::Move(const Brackenfold& controller, GridPiece& piece, Vector2 direction) {
  const GridHandler* grid = controller.gridHandler.Get();
  const engine::Camera* camera = controller.mainCamera.Get();
  if (!grid || !camera) return;
  const Vector3 at = piece.GetTransform().Position();
  const Vector3 seenAt = camera->WorldToScreenPoint(at);
  const Vector3 steps[] = {
      {kTile, 0.0f, 0.0f}, {-kTile, 0.0f, 0.0f}, {0.0f, 0.0f, kTile}, {0.0f, 0.0f, -kTile}};
  Vector3 best{};
  // Any step that shows on screen beats this start value. If none does, best stays zero and the
  // piece does not move.
  float bestLikeness = -std::numeric_limits<float>::infinity();
  for (const Vector3& step : steps) {
    const Vector3 seen = camera->WorldToScreenPoint(at + step);
    const Vector2 delta{seen.x - seenAt.x, seen.y - seenAt.y};
    const float length = delta.Length();
    if (length <= 0.0f) continue;
    // Dividing by the length compares directions only, so a step that looks longer gains nothing.
    // A step seen as (40, 30) has length 50 and scores 0.8 for the right arrow and 0.6 for the up
    // arrow.
    const float likeness = (delta.x * direction.x + delta.y * direction.y) / length;
    if (likeness > bestLikeness) {
      bestLikeness = likeness;
      best = step;
    }
  }
  // Compared with the present footing, not with zero, so a piece partly off the board can still
  // move. With 2 cells off, a step that leaves 2 or fewer off is taken and one that leaves 3 is
  // refused.
  if (FootingAfter(*grid, piece, best).offBoard > FootingAfter(*grid, piece, {}).offBoard) return;
  piece.GetTransform().SetPosition(at + best);
}

void PieceKeys::HoldInterfaceKeys(bool held) {
  // Acts on a change only, so the interface's selection is cleared once when the hold begins and
  // not in every frame.
  if (held == interfaceKeysHeld_) return;
  interfaceKeysHeld_ = held;
  engine::EventSystem& events = engine::EventSystem::Of(GetWorld());
  events.HoldKeyboard(held);
  if (held) events.SetSelected(nullptr);
}

}  // namespace game
