#include "game/puzzle/board_hint.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"

#include "game/puzzle/brackenfold.h"
#include "game/puzzle/grid_piece.h"
#include "game/puzzle/grid_piece_part.h"
#include "game/puzzle/grid_tile.h"
#include "game/puzzle/piece_handler.h"
#include "game/puzzle/piece_type_handler.h"
#include "game/puzzle/solver/packing_problem.h"

namespace game {

int QuarterTurnsOf(const GridPiece& piece) {
  // A tap turns +90 degrees about up, which takes x to -z.
  const engine::Vector3 x = piece.GetTransform().LocalRotation() * engine::Vector3::Right();
  if (std::abs(x.x) >= std::abs(x.z)) return x.x >= 0.0f ? 0 : 2;
  return x.z < 0.0f ? 1 : 3;
}

std::vector<BoardPiece> ReadBoard(const PieceHandler& pieces) {
  std::vector<BoardPiece> board;
  for (const auto& ref : pieces.gridPieces) {
    const GridPiece* piece = ref.Get();
    BoardPiece entry;
    if (piece) entry.quarterTurns = QuarterTurnsOf(*piece);
    if (piece && !piece->isHeld && piece->IsOnBoard()) {
      entry.onBoard = true;
      for (const auto& part : piece->partList) {
        const GridTile* tile = part ? part->tile.Get() : nullptr;
        entry.tiles.push_back(tile ? tile->gridID : -1);
      }
    }
    board.push_back(std::move(entry));
  }
  return board;
}

std::optional<PieceHint> HintForBoard(const Brackenfold& controller) {
  const PieceHandler* pieces = controller.pieceHandler.Get();
  if (!pieces || !pieces->pieceTypes || !Brackenfold::levelData) return std::nullopt;
  LevelError error;
  const std::optional<PackingProblem> problem =
      PackingProblem::FromLevel(*Brackenfold::levelData, pieces->pieceTypes->types, error);
  std::string reason = error.reason;
  // The solutions are found again for every hint: that is far below a frame, and
  // no copy of them can outlive a change of level.
  const std::optional<LevelHinter> hinter =
      problem ? LevelHinter::Create(*problem, reason) : std::nullopt;
  if (!hinter) {
    engine::Log::Warning("No hint for this level: " + reason);
    return std::nullopt;
  }
  return hinter->HintFor(ReadBoard(*pieces));
}

}  // namespace game
