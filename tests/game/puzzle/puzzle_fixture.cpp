/*
 * Builds the puzzle scene for a test and moves its pieces by the calls a drag or a tap would lead
 * to. OpenPuzzle fills a level store, registers the templates and the scene, sets the level and
 * steps until the controller is ready. The other helpers reach the controller through the static
 * Brackenfold::current, so they need OpenPuzzle first.
 */
#include "tests/game/puzzle/puzzle_fixture.h"

#include "engine/assets/asset_system.h"
#include "engine/scene/world.h"

#include "game/puzzle/grid_handler.h"
#include "game/puzzle/grid_piece_part.h"
#include "game/puzzle/grid_tile.h"
#include "game/puzzle/piece_handler.h"
#include "game/puzzle/piece_type_handler.h"
#include "game/scenes/puzzle_scene.h"
#include "game/scenes/puzzle_templates.h"
#include "game/state/game_manager.h"

namespace testing_support {

game::BrackenfoldLevelData DefaultLevel() {
  return *game::BrackenfoldLevelHandler().defaultLevelData;
}

void PuzzleFixture::OpenPuzzle(std::vector<game::BrackenfoldLevelData> levels, int level) {
  store = std::make_shared<game::BrackenfoldLevelHandler>();
  // Stored as JSON text, so a test's level goes through the same parsing as one from a file.
  for (const auto& record : levels) store->levels.emplace_back(record.ToJson());
  input.OnEnable();
  game::PuzzleSceneConfig config{
      store, game::PieceTypeHandler::FromFile(game::PieceTypeHandler::DefaultPath()), inputShare};
  world().Assets().SetWaitForReads(true);
  game::RegisterPuzzleTemplates(world().Assets().Catalog(), inputShare);
  // The lambda keeps its own copy of the config, because the scene is built after this function's
  // setup lines, at the load below.
  world().RegisterScene("Brackenfold",
                        [config](engine::World& w) { game::BuildPuzzleScene(w, config); });
  // Set before the load, because the config does not say which level to play.
  game::GameManager::level = level;
  game::GameManager::difficulty = game::GameManager::DifficultyOfLevel(level);
  world().LoadScene("Brackenfold");
  world().CompletePendingLoads();
  // Gives up after 120 frames if the controller does not get ready.
  StepUntil([] { return game::Brackenfold::current && game::Brackenfold::current->isReady; }, 120);
}

void PuzzleFixture::TearDown() {
  // The world goes first, while the run state its objects may read is still in place.
  WorldFixture::TearDown();
  game::GameManager::ResetRunState();
}

game::GridPiece& PuzzleFixture::Piece(int index) const {
  return *Controller().pieceHandler->gridPieces.at(static_cast<std::size_t>(index));
}

game::GridTile& PuzzleFixture::Tile(int id) const {
  return *Controller().gridHandler->FindTile(id);
}

engine::Vector2 PuzzleFixture::ScreenOf(engine::Vector3 world) const {
  const engine::Vector3 screen =
      engine::Camera::Main(game::Brackenfold::current->GetWorld())->WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

void PuzzleFixture::Drop(int piece, int cell, int tileId) {
  game::GridPiece& p = Piece(piece);
  p.Hold(p.GetTransform().Position());
  const engine::Vector3 cellAt =
      p.partList.at(static_cast<std::size_t>(cell))->GetTransform().Position();
  const engine::Vector3 tileAt = Tile(tileId).GetTransform().Position();
  // Moves the piece by the gap between the chosen cell and the tile, so the cell and not the
  // piece's origin ends up over it: a cell at x 1.0 and a tile at x 2.75 give a shift of 1.75. The
  // cell is measured after Hold, so any shift made by picking up is included.
  p.GetTransform().Translate(
      {tileAt.x - cellAt.x, game::GridPiece::kHeldHeight - cellAt.y, tileAt.z - cellAt.z});
  p.HoldCancel();
}

std::vector<int> PuzzleFixture::TilesOf(int piece) const {
  std::vector<int> ids;
  for (const auto& part : Piece(piece).partList)
    ids.push_back(part->tile ? part->tile->gridID : -1);
  return ids;
}

void PuzzleFixture::DropAway(int piece) {
  game::GridPiece& p = Piece(piece);
  p.Hold(p.GetTransform().Position());
  // Tiles are 1.75 apart, so 40 units out on both axes is well clear of the small boards used in
  // tests.
  p.GetTransform().SetPosition({40.0f, game::GridPiece::kHeldHeight, 40.0f});
  p.HoldCancel();
}

void PuzzleFixture::TurnInSlot(int piece, int turns) {
  for (int i = 0; i < turns; ++i) Piece(piece).Tap(Piece(piece).GetTransform().Position());
}

void PuzzleFixture::Release() { input.TapCancelEvent.Invoke(); }

}  // namespace testing_support
