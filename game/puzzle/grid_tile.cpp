/*
 * Keeps the list of cells on a tile and judges their colour again after each arrival or departure.
 * A cell's colour can therefore change because another cell came or went.
 */
#include "game/puzzle/grid_tile.h"

#include <algorithm>

#include "game/puzzle/grid_actor.h"
#include "game/puzzle/grid_piece_part.h"

namespace game {

void GridTile::AddPiecePart(GridPiecePart& part) {
  const engine::Ref<GridPiecePart> ref = part;
  // A cell already listed is not added twice, since a double entry would count as an overlap.
  if (std::find(pieces.begin(), pieces.end(), ref) == pieces.end()) pieces.push_back(ref);
  HandlePartColor();
}

void GridTile::RemovePiecePart(GridPiecePart& part) {
  const engine::Ref<GridPiecePart> ref = part;
  std::erase(pieces, ref);
  HandlePartColor();
}

int GridTile::PieceCount() const {
  return static_cast<int>(std::count_if(pieces.begin(), pieces.end(),
                                        [](const auto& p) { return static_cast<bool>(p); }));
}

void GridTile::HandlePartColor() {
  // Dead refs go first, because the code below dereferences each entry and takes two entries as an
  // overlap.
  std::erase_if(pieces, [](const auto& p) { return !p; });
  if (pieces.empty()) return;
  if (pieces.size() >= 2) {
    for (const auto& part : pieces) part->SetWarningColor();
    return;
  }
  GridPiecePart& part = *pieces.front();
  const GridActor* actor = tileActor.Get();
  const bool blockerOnFriend =
      part.isBlocker && dynamic_cast<const FriendlyActor*>(actor) != nullptr;
  const bool plainOnSkunk = !part.isBlocker && dynamic_cast<const EnemyActor*>(actor) != nullptr;
  // A lone cell turns red as a blocker on a friendly animal or a plain cell on an enemy; without
  // an animal both casts give null and it gets the default colour.
  if (blockerOnFriend || plainOnSkunk) {
    part.SetWarningColor();
  } else {
    part.SetDefaultColor();
  }
}

}  // namespace game
