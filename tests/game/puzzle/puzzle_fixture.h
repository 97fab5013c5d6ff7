#pragma once
// The real puzzle scene in a headless world, built from a level given in the test,
// with the shipped templates and piece types, and helpers to move pieces as a
// player's drop would.

#include <memory>

#include "engine/render/camera.h"

#include "game/puzzle/brackenfold.h"
#include "game/puzzle/brackenfold_input_handler.h"
#include "game/puzzle/brackenfold_level_handler.h"
#include "game/puzzle/grid_piece.h"
#include "game/puzzle/grid_tile.h"
#include "tests/support/world_fixture.h"

namespace testing_support {

class PuzzleFixture : public WorldFixture {
 public:
  [[nodiscard]] game::Brackenfold& Controller() const { return *game::Brackenfold::current; }
  [[nodiscard]] game::GridPiece& Piece(int index) const;
  [[nodiscard]] game::GridTile& Tile(int id) const;
  [[nodiscard]] engine::Vector2 ScreenOf(engine::Vector3 world) const;
  // The piece's cells' tile ids, -1 for a cell off the board.
  [[nodiscard]] std::vector<int> TilesOf(int piece) const;

 protected:
  // Builds the puzzle scene with these levels (index = global level) and plays `level`.
  void OpenPuzzle(std::vector<game::BrackenfoldLevelData> levels, int level = 0);
  void TearDown() override;

  // Picks the piece up and drops it with its cell `cell` over the tile, as a drag would.
  void Drop(int piece, int cell, int tileId);
  // Picks the piece up and lets it go far from the board.
  void DropAway(int piece);
  // Turns a piece in its slot, as a tap there would.
  void TurnInSlot(int piece, int turns);
  // A release of the finger: the controller's and every piece's release handlers.
  void Release();

  // Shared with the scene, as the app's handler is; a test may let go of its share first.
  std::shared_ptr<game::BrackenfoldInputHandler> inputShare =
      std::make_shared<game::BrackenfoldInputHandler>();
  game::BrackenfoldInputHandler& input = *inputShare;
  std::shared_ptr<game::BrackenfoldLevelHandler> store;
};

// The store's built-in default level.
[[nodiscard]] game::BrackenfoldLevelData DefaultLevel();

}  // namespace testing_support
