#pragma once
// The puzzle scene, "Brackenfold": the root object with the game controller and
// its five helpers, the main camera looking down at the board at an angle, the
// start slots beside the board, and the surface held pieces slide over.

#include <memory>

namespace engine {
class World;
}

namespace game {

class BrackenfoldInputHandler;
class BrackenfoldLevelHandler;
class PieceTypeHandler;

// What the scene is configured with: the shared level store, piece-type table and
// input handler. The scene's controller holds a share of the handler.
struct PuzzleSceneConfig {
  std::shared_ptr<BrackenfoldLevelHandler> levels;
  std::shared_ptr<const PieceTypeHandler> pieceTypes;
  std::shared_ptr<BrackenfoldInputHandler> input;

  // The shipped configuration, read once per run.
  [[nodiscard]] static const PuzzleSceneConfig& Shipped();
};

void BuildPuzzleScene(engine::World& world, const PuzzleSceneConfig& config);

}  // namespace game
