#pragma once
// One tile of the board. It knows its id, the animal standing on it and the
// piece cells lying on it, and recolours those cells whenever they change:
// overlaps and forbidden placements turn red.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class GridActor;
class GridPiecePart;

class GridTile final : public engine::Component {
 public:
  void AddPiecePart(GridPiecePart& part);
  void RemovePiecePart(GridPiecePart& part);
  // The cells on the tile that still exist, in the order they arrived.
  [[nodiscard]] int PieceCount() const;

  int gridID = 0;
  std::vector<engine::Ref<GridPiecePart>> pieces;
  engine::Ref<GridActor> tileActor;

 private:
  void HandlePartColor();
};

}  // namespace game
