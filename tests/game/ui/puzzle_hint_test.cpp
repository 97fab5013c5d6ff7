// The hint button inside the whole game: refused while the puzzle takes no input,
// its ghost lies turned over the tiles the hint names and goes after three
// seconds, and it costs the child nothing.

#include "game/ui/puzzle_hint.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/backend/headless/headless_backend.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene/world.h"

#include "game/flow/loading_screen.h"
#include "game/puzzle/brackenfold.h"
#include "game/puzzle/grid_handler.h"
#include "game/puzzle/grid_piece.h"
#include "game/puzzle/grid_piece_part.h"
#include "game/puzzle/grid_tile.h"
#include "game/state/game_manager.h"
#include "game/ui/game_ui.h"
#include "tests/support/boot_fixture.h"

namespace {

using game::GameManager;
using game::GameUI;
using game::PuzzleHint;

// Runs the hint in the whole game, with levels opened by way of the title screen.
class PuzzleHintTest : public testing_support::BootFixture {
 protected:
  void OpenLevel(int level) { OpenLevelFromTitle(level); }
};

TEST_F(PuzzleHintTest, IsRefusedWhileThePuzzleTakesNoInput) {
  OpenLevel(30);
  GameUI& ui = *GameUI::current;
  Tap("GameUI/Top/Pause");
  ASSERT_FALSE(ui.canInteract);
  // Called directly and not by a tap, so that the refusal comes from the hint itself and not from
  // a button that can't be reached.
  PuzzleHint::current->ShowHint();
  EXPECT_FALSE(PuzzleHint::current->Asked());
  EXPECT_FALSE(PuzzleHint::current->IsShowing());
}

TEST_F(PuzzleHintTest, GoesWithRestartAtAWinAndComesBackWithTheNextLevel) {
  OpenLevel(0);
  GameUI& ui = *GameUI::current;
  ASSERT_TRUE(ui.buttonHint->ActiveSelf());
  // Takes the game buttons away as at a win, without having to solve the level.
  ui.RemoveGameButtons(true);
  EXPECT_FALSE(ui.buttonHint->ActiveSelf());
  ui.ShowWinPopup();
  Step(60);
  Tap("GameUI/Win/Panel/Buttons/Next");
  // The level number alone is not enough: the button is checked once the transition is over too.
  StepUntil([&] { return GameManager::level == 1 && !ui.isInTransition; });
  EXPECT_TRUE(ui.buttonHint->ActiveSelf());
}

TEST_F(PuzzleHintTest, TheGhostLiesTurnedOverTheHintedTilesForThreeSecondsAndCostsNothing) {
  OpenLevel(30);
  // Moves and stars are noted before the hint is asked for, to be compared after the ghost has
  // gone.
  const int moves = GameUI::current->amountOfMoves;
  const int stars = GameManager::GetStars(30);
  Tap("GameUI/Top/Hint");
  PuzzleHint& hint = *PuzzleHint::current;
  ASSERT_TRUE(hint.LastHint());
  // The checks below need a hint that places a piece, since they compare the ghost's cells with
  // the tiles it names.
  ASSERT_EQ(hint.LastHint()->action, game::PieceHint::Action::Place);
  ASSERT_TRUE(hint.IsShowing());
  const game::GridPiece* ghost = hint.Ghost()->GetComponent<game::GridPiece>();
  ASSERT_NE(ghost, nullptr);
  EXPECT_EQ(hint.Ghost()->Layer(), engine::LayerMask::kIgnoreRaycast) << "no finger takes it";
  const game::GridHandler& grid = *game::Brackenfold::current->gridHandler;
  const std::vector<std::int32_t>& tiles = hint.LastHint()->tiles;
  // Equal sizes make the shared index below valid; part c of the ghost belongs to tile c of the
  // hint, in that order.
  ASSERT_EQ(ghost->partList.size(), tiles.size());
  for (std::size_t c = 0; c < tiles.size(); ++c) {
    // Just x and z are compared, so the ghost may float above the board. The limit of 0.4 tiles
    // leaves room for the pulse but is less than half a tile, so a cell can't count as over its
    // tile when it is nearer to the next.
    const engine::Vector3 cell = ghost->partList[c]->GetTransform().Position();
    const engine::Vector3 tile =
        grid.gridTiles[static_cast<std::size_t>(tiles[c])]->GetTransform().Position();
    // The pulse grows the ghost by at most a twelfth about its middle.
    EXPECT_LT(std::hypot(cell.x - tile.x, cell.z - tile.z), 0.4f * game::GridHandler::tileSize)
        << "cell " << c << " over tile " << tiles[c];
  }
  // Turns seconds into frames. The extra 0.2 s covers the fraction lost in the cast and makes sure
  // the ghost's time is up.
  Step(static_cast<int>((PuzzleHint::kShowSeconds + 0.2) / engine::HeadlessBackend::kFixedStep));
  EXPECT_FALSE(hint.IsShowing());
  EXPECT_EQ(GameUI::current->amountOfMoves, moves);
  EXPECT_EQ(GameManager::GetStars(30), stars);
}

}  // namespace
