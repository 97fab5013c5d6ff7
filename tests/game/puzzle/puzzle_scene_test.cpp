// The puzzle played in a headless world: the win check, the cells' colours, the
// animals' cover, turning and dropping pieces, taps against drags, rebuilding in
// place and giving back what the scene loaded.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/assets/asset_system.h"
#include "engine/input/input_system.h"
#include "engine/scene/world.h"

#include "game/puzzle/actor_handler.h"
#include "game/puzzle/grid_actor.h"
#include "game/puzzle/grid_handler.h"
#include "game/puzzle/grid_piece_part.h"
#include "game/puzzle/grid_tile.h"
#include "game/puzzle/interaction_gate.h"
#include "game/puzzle/piece_handler.h"
#include "game/puzzle/piece_type_handler.h"
#include "game/state/game_manager.h"
#include "tests/game/puzzle/puzzle_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/puzzle_driver.h"

namespace {

using game::BrackenfoldLevelData;
using testing_support::DefaultLevel;
using testing_support::PuzzleFixture;

// Piece-type entries of the shipped table used here.
constexpr int kPlainDomino = 0;
constexpr int kBlockerDomino = 1;  // its first cell carries the cloud

// The vectors are taken by value and moved into the level. The numbers in `skunks` and `friends`
// are tile numbers, counted from 0, so `Level(2, 1, {kPlainDomino}, {0})` is a row of two tiles
// with a skunk on the first.
BrackenfoldLevelData Level(int columns, int rows, std::vector<int> pieces,
                           std::vector<int> skunks = {}, std::vector<int> friends = {}) {
  return {{columns, rows}, std::move(pieces), std::move(skunks), std::move(friends)};
}

class PuzzleSceneTest : public PuzzleFixture {
 protected:
  // Counts how often the board is announced as solved by one release. It subscribes afresh on each
  // call, so announcements from earlier drops are not counted, and the two steps give the
  // controller time to react before the count is read.
  int Announced() {
    int count = 0;
    connection = Controller().removeGameButtonsEvent.Subscribe([&count] { ++count; });
    Release();
    Step(2);
    // The lambda holds a reference to the local `count`, while the connection is a member that
    // outlives this call. Left connected, a later announcement would write to a variable that is
    // gone.
    connection.Disconnect();
    return count;
  }
  // Solves the level now held in the static `levelData`, so `OpenPuzzle` has to come first. The
  // solution's entries are in the order of the pieces. A failed ASSERT leaves this helper but not
  // the test that called it.
  void PlaySolution() {
    const auto table = game::PieceTypeHandler::FromFile(game::PieceTypeHandler::DefaultPath());
    const auto solution = testing_support::FindSolution(*game::Brackenfold::levelData, *table);
    ASSERT_TRUE(solution);
    for (std::size_t i = 0; i < solution->size(); ++i) {
      // The turn comes before the drop because the drop places cell 0 alone; where the other cells
      // land follows from the turn. The comparison below checks the tiles of the whole piece.
      TurnInSlot(static_cast<int>(i), (*solution)[i].quarterTurns);
      Drop(static_cast<int>(i), 0, (*solution)[i].tiles[0]);
      ASSERT_EQ(TilesOf(static_cast<int>(i)), (*solution)[i].tiles) << "piece " << i;
    }
  }
  engine::ScopedConnection connection;
};

TEST_F(PuzzleSceneTest, BuildsTheDefaultLevelInOrder) {
  // With an empty list of levels the scene falls back to the default level, which is what the
  // numbers below describe: a 3 x 3 board, four pieces, two skunks and one friend.
  OpenPuzzle({});
  EXPECT_EQ(Controller().gridHandler->gridTiles.size(), 9u);
  EXPECT_EQ(Controller().pieceHandler->gridPieces.size(), 4u);
  const auto& actors = *Controller().actorHandler;
  ASSERT_EQ(actors.enemyActors.size(), 2u);
  ASSERT_EQ(actors.friendlyActors.size(), 1u);
  EXPECT_EQ(actors.enemyActors[0]->tile->gridID, 1);
  EXPECT_EQ(actors.enemyActors[1]->tile->gridID, 5);
  EXPECT_EQ(actors.friendlyActors[0]->tile->gridID, 0);
  // Tile 4 of a 3 x 3 board sits on the board's origin; each piece sits small in its slot.
  EXPECT_NEAR(Tile(4).GetTransform().Position().x, 0.0f, 1e-5f);
  EXPECT_EQ(Piece(2).GetTransform().LocalScale(), (engine::Vector3{0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(Piece(2).GetTransform().LocalPosition(), engine::Vector3::Zero());
}

TEST_F(PuzzleSceneTest, SolvedBoardIsAnnouncedAtOnceAndTheWinAfterOneAndAHalfSeconds) {
  OpenPuzzle({DefaultLevel()});
  PlaySolution();
  int wins = 0;
  // Subscribed before the release inside `Announced`, so that a win raised too early, during its
  // two steps, would be counted as well.
  engine::ScopedConnection winConnection = Controller().gameWinEvent.Subscribe([&wins] { ++wins; });
  EXPECT_EQ(Announced(), 1);
  EXPECT_FALSE(input.gameInput->BrackenfoldTouch().Enabled()) << "game input goes off at the win";
  // `Announced` has already run two steps, so the win must still be out after 44 steps and have
  // come by the 47th. The gap leaves room for rounding in the step times.
  Step(42);
  EXPECT_EQ(wins, 0);
  Step(3);
  EXPECT_EQ(wins, 1);
  Step(20);
  EXPECT_TRUE(Piece(0).animator->GetCurrentStateInfo().IsName("Hidden"));
}

TEST_F(PuzzleSceneTest, BoardsThatBreakARuleAreNotWon) {
  // Cell 0 dropped on tile 0 of a 2 x 1 board puts cell 1 on tile 1, so the whole board is covered
  // and the animal alone decides. The fourth case makes two quarter turns and drops cell 1 on tile
  // 0, which brings the cloud in cell 0 to tile 1, clear of the friend. On the 1 x 1 board the
  // single tile is covered, yet the cell hanging over the edge spoils the win.
  const struct {
    const char* what;
    BrackenfoldLevelData level;
    int turns;  // of piece 0, in its slot
    int cell;   // of piece 0, dropped on tile 0
    bool won;
  } cases[] = {
      {"plain cell on a skunk", Level(2, 1, {kPlainDomino}, {0}), 0, 0, false},
      {"cloud on the skunk", Level(2, 1, {kBlockerDomino}, {0}), 0, 0, true},
      {"cloud on a friend", Level(2, 1, {kBlockerDomino}, {}, {0}), 0, 0, false},
      {"plain cell on the friend", Level(2, 1, {kBlockerDomino}, {}, {0}), 2, 1, true},
      {"a cell off the board", Level(1, 1, {kPlainDomino}), 0, 0, false},
      {"no pieces at all", Level(1, 1, {}), 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OpenPuzzle({c.level});
    // The last case has no piece 0 to turn or drop; its one tile stays bare and the release must
    // announce nothing.
    if (!c.level.pieceTypes.empty()) {
      TurnInSlot(0, c.turns);
      Drop(0, c.cell, 0);
    }
    EXPECT_EQ(Announced(), c.won ? 1 : 0);
    // Each case opens its puzzle in a fresh world, so pieces and subscriptions of the case before
    // cannot affect the next count.
    RestartWorld();
  }
}

TEST_F(PuzzleSceneTest, ATileCoveredTwiceIsNotWonAndColoursBothCellsRed) {
  // Two dominoes of two cells each on two tiles: both are dropped with cell 0 on tile 0, so both
  // tiles are covered twice and all four cells must turn red, those of the piece that was there
  // first included.
  OpenPuzzle({Level(2, 1, {kPlainDomino, kPlainDomino})});
  Drop(0, 0, 0);
  Drop(1, 0, 0);
  EXPECT_EQ(Announced(), 0);
  for (int piece : {0, 1}) {
    for (const auto& part : Piece(piece).partList)
      EXPECT_EQ(part->FloorColor(), game::GridPiecePart::kWarningColor);
  }
  // Lifting the top piece away leaves the lower one coloured by the one-cell rule.
  DropAway(1);
  for (const auto& part : Piece(0).partList)
    EXPECT_EQ(part->FloorColor(), game::GridPiecePart::defaultColor);
}

// The board has one tile, so cell 0 lies on it and cell 1 hangs over the edge. That shows both
// rules in one drop: the colour of cell 0 depends on the animal, while cell 1 is red in all five
// cases.
TEST_F(PuzzleSceneTest, OneCellIsRedOnlyWhereItsAnimalForbidsIt) {
  const struct {
    const char* what;
    BrackenfoldLevelData level;
    bool red;
  } cases[] = {
      {"plain cell, no animal", Level(1, 1, {kPlainDomino}), false},
      {"plain cell on a skunk", Level(1, 1, {kPlainDomino}, {0}), true},
      {"cloud on a skunk", Level(1, 1, {kBlockerDomino}, {0}), false},
      {"cloud on a friend", Level(1, 1, {kBlockerDomino}, {}, {0}), true},
      {"plain cell on a friend", Level(1, 1, {kPlainDomino}, {}, {0}), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OpenPuzzle({c.level});
    Drop(0, 0, 0);
    const auto& parts = Piece(0).partList;
    EXPECT_EQ(parts[0]->FloorColor(),
              c.red ? game::GridPiecePart::kWarningColor : game::GridPiecePart::defaultColor);
    // The cross has to follow the colour in both directions, so the cases without a warning also
    // check that it is switched off.
    EXPECT_EQ(parts[0]->warningMark->ActiveSelf(), c.red) << "a red cell also carries the cross";
    EXPECT_EQ(parts[1]->FloorColor(), game::GridPiecePart::kWarningColor)
        << "the cell off the board";
    RestartWorld();
  }
}

TEST_F(PuzzleSceneTest, ACloudComingAndGoingChangesTheSkunksStateOncePerChange) {
  // Cell 0 of this domino carries the cloud and the skunk sits on tile 0, so dropping cell 0 there
  // covers it.
  OpenPuzzle({Level(2, 1, {kBlockerDomino}, {0})});
  game::EnemyActor& skunk = *Controller().actorHandler->enemyActors.at(0);
  Drop(0, 0, 0);
  EXPECT_TRUE(skunk.isCoverded);
  // `isCoverded` changes with the drop itself, but the animator needs some steps to reach its new
  // state, hence the wait before the state name is read.
  Step(15);
  EXPECT_TRUE(skunk.animator->GetCurrentStateInfo().IsName("Covered"));
  // Dropped on the same spot again: no change, so no second trigger to undo the first.
  Drop(0, 0, 0);
  Step(15);
  EXPECT_TRUE(skunk.animator->GetCurrentStateInfo().IsName("Covered"));
  // Lifted, the skunk stays covered until the piece lands elsewhere.
  Piece(0).Hold(Piece(0).GetTransform().Position());
  EXPECT_TRUE(skunk.isCoverded);
  // Cell 0 moves one tile along, so the cloud is now over tile 1 and cell 1 is past the edge of
  // the board. The piece still lies on a tile and does not go back to its slot, yet the skunk is
  // free.
  Drop(0, 0, 1);
  EXPECT_FALSE(skunk.isCoverded);
  Step(15);
  EXPECT_TRUE(skunk.animator->GetCurrentStateInfo().name.starts_with("Free"))
      << "one of the idle variants";
}

TEST_F(PuzzleSceneTest, FourTapsOnTheBoardBringAPieceBackWithTheTappedCellUnmoved) {
  OpenPuzzle({Level(3, 3, {5})});  // a five-cell piece
  Drop(0, 0, 4);
  game::GridPiece& piece = Piece(0);
  // Kept as a value, since the cell's own position changes while the piece turns. The same point
  // is passed to all four taps, so a small shift in each turn would add up and show in the later
  // checks.
  const engine::Vector3 tapped = piece.partList[2]->GetTransform().Position();
  const engine::Quaternion start = piece.GetTransform().Rotation();
  for (int tap = 1; tap <= 4; ++tap) {
    piece.Tap(tapped);
    const engine::Vector3 now = piece.partList[2]->GetTransform().Position();
    ASSERT_TRUE(piece.partList[2]->tile) << "tap " << tap << ": the tapped cell stays on its tile";
    EXPECT_NEAR(now.x, tapped.x, 1e-3f) << "tap " << tap;
    EXPECT_NEAR(now.z, tapped.z, 1e-3f) << "tap " << tap;
  }
  // Four quarter turns make a full one. The angle between the rotations is compared instead of
  // their components, because rounding in the turns leaves them slightly apart.
  EXPECT_LT(engine::Quaternion::Angle(piece.GetTransform().Rotation(), start), 0.1f);
}

TEST_F(PuzzleSceneTest, ADropWithNoCellOverATileSendsThePieceBackToItsSlot) {
  OpenPuzzle({Level(3, 3, {kPlainDomino, 2})});
  game::GridPiece& piece = Piece(1);
  TurnInSlot(1, 1);
  // Taken after the quarter turn in the slot, so the check below tells a piece that keeps its turn
  // from one that is put back to its starting rotation.
  const engine::Quaternion turned = piece.GetTransform().Rotation();
  DropAway(1);
  EXPECT_EQ(piece.GetTransform().LocalPosition(), engine::Vector3::Zero());
  EXPECT_EQ(piece.GetTransform().LocalScale(), (engine::Vector3{0.5f, 0.5f, 0.5f}));
  EXPECT_LT(engine::Quaternion::Angle(piece.GetTransform().Rotation(), turned), 0.1f)
      << "keeps its turn";
  // A cell off the board is red while another cell of its piece lies on a tile. Once the whole
  // piece is back in its slot, the tile references must be empty and the warning colour gone.
  for (const auto& part : piece.partList) {
    EXPECT_EQ(part->tile.Get(), nullptr);
    EXPECT_EQ(part->FloorColor(), game::GridPiecePart::defaultColor);
  }
}

// Pins the limit from both sides: 15.0 pixels still turns the piece on release, while 15.1 holds
// it and leaves its rotation alone. Real touches go through the input system here, unlike the
// tests that call the piece directly.
TEST_F(PuzzleSceneTest, APressThatMovesFifteenPixelsIsATapAndOneThatMovesFurtherADrag) {
  for (float moved : {15.0f, 15.1f}) {
    SCOPED_TRACE(moved);
    OpenPuzzle({Level(3, 3, {kPlainDomino})});
    input.EnableControls();
    game::GridPiece& piece = Piece(0);
    const engine::Quaternion before = piece.GetTransform().Rotation();
    // The press has to land on a cell of the piece, so the cell's place in the world is converted
    // to a point on the screen.
    const engine::Vector2 at = ScreenOf(piece.partList[0]->GetTransform().Position());
    engine::InputSystem& touch = world().Input();
    touch.TouchDown(0, at);
    // The steps between touch events let the press, the move and the release be handled one after
    // the other instead of in a single frame.
    Step(2);
    touch.TouchMove(0, {at.x + moved, at.y});
    Step(2);
    // Read before the finger goes up, because the release ends the hold and a later check could
    // not tell a drag from a tap.
    const bool heldWhileDown = piece.isHeld;
    touch.TouchUp(0);
    Step(2);
    // A tap makes a quarter turn, 90 degrees, so half of that separates turned from unturned
    // without depending on rounding.
    const bool turned = engine::Quaternion::Angle(piece.GetTransform().Rotation(), before) > 45.0f;
    EXPECT_EQ(turned, moved <= 15.0f);
    EXPECT_EQ(heldWhileDown, moved > 15.0f);
    EXPECT_FALSE(piece.isHeld);
    RestartWorld();
  }
}

TEST_F(PuzzleSceneTest, ADragThatBeginsOnEmptyGroundHoldsAndTurnsNothing) {
  OpenPuzzle({Level(3, 3, {kPlainDomino})});
  input.EnableControls();
  const engine::Quaternion before = Piece(0).GetTransform().Rotation();
  engine::InputSystem& touch = world().Input();
  // Starts near a corner of the screen, away from the piece. The move of 195 pixels along both
  // axes is far beyond the 15 that a tap allows, so this counts as a drag with nothing under it.
  touch.TouchDown(0, {5.0f, 5.0f});
  Step(2);
  touch.TouchMove(0, {200.0f, 200.0f});
  Step(2);
  EXPECT_FALSE(Piece(0).isHeld);
  touch.TouchUp(0);
  Step(2);
  EXPECT_LT(engine::Quaternion::Angle(Piece(0).GetTransform().Rotation(), before), 0.1f);
}

// Stands in for the in-game interface while it holds input back.
class ClosedGate : public engine::Component, public game::InteractionGate {
 public:
  bool closed = true;
  // This flag alone decides whether input is held back, as `CanInteract` stays true.
  [[nodiscard]] bool IsShowingSettingsPopup() const override { return closed; }
  [[nodiscard]] bool CanInteract() const override { return true; }

 protected:
  // Makes itself the current gate on creation, so adding the component to an object is all a test
  // has to do.
  void OnCreate() override { SetCurrent(*this); }
};

TEST_F(PuzzleSceneTest, ATapAfterADragWhoseReleaseWasHeldBackStillTurnsThePiece) {
  OpenPuzzle({Level(3, 3, {kPlainDomino})});
  input.EnableControls();
  engine::InputSystem& touch = world().Input();
  // A drag over empty ground whose release the interface swallows.
  touch.TouchDown(0, {5.0f, 5.0f});
  Step(2);
  touch.TouchMove(0, {200.0f, 200.0f});
  Step(2);
  // Added after the press and the move, so the drag begins as usual and its release alone meets
  // the closed gate.
  auto& gate = world().CreateObject("GameUI").AddComponent<ClosedGate>();
  touch.TouchUp(0);
  Step(2);
  gate.closed = false;

  game::GridPiece& piece = Piece(0);
  const engine::Quaternion before = piece.GetTransform().Rotation();
  const engine::Vector2 at = ScreenOf(piece.partList[0]->GetTransform().Position());
  // Press and release at the same point, with no move between them. If the swallowed release left
  // the earlier drag marked as running, this tap would be taken for its end and the piece would
  // not turn.
  touch.TouchDown(0, at);
  Step(2);
  touch.TouchUp(0);
  Step(2);
  EXPECT_GT(engine::Quaternion::Angle(piece.GetTransform().Rotation(), before), 45.0f)
      << "the first tap after the swallowed release turns the piece";
}

TEST_F(PuzzleSceneTest, RebuildingInPlaceLeavesOnlyTheNewLevelsAnimals) {
  OpenPuzzle({Level(3, 3, {kPlainDomino}, {0, 1}, {2}), Level(2, 2, {kBlockerDomino}, {3})});
  // Picks the second entry of the list, as levels are counted from 0. The reset reads this number
  // to find the level to build.
  game::GameManager::level = 1;
  // Readiness and input are both switched off first, so the checks after the reset show that the
  // rebuild itself brings them back.
  Controller().isReady = false;
  input.DisableControls();
  Controller().ResetBoardToNewLevel();
  EXPECT_TRUE(Controller().isReady);
  EXPECT_TRUE(input.gameInput->BrackenfoldTouch().Enabled());
  Step();
  const auto& actors = *Controller().actorHandler;
  ASSERT_EQ(actors.enemyActors.size(), 1u);
  EXPECT_TRUE(actors.friendlyActors.empty());
  EXPECT_EQ(actors.enemyActors[0]->tile->gridID, 3);
  // Searches the whole world and not the handler's lists, so an old animal that was dropped from a
  // list but left standing would be found. With the three of the first level still there the count
  // would be four.
  EXPECT_EQ(world().FindComponents<game::GridActor>().size(), 1u) << "the old animals are gone";
  EXPECT_EQ(Controller().gridHandler->gridTiles.size(), 4u);
}

TEST_F(PuzzleSceneTest, RebuildingInPlaceWithoutALevelStorePlaysTheDefaultLevelAndBecomesReady) {
  OpenPuzzle({Level(2, 1, {kPlainDomino})});
  // With no store to ask, the reset cannot fetch a level at all. It must still finish, or whatever
  // waits for `isReady` would wait for good.
  Controller().levelHandler = nullptr;
  Controller().isReady = false;
  input.DisableControls();
  // Created after the puzzle is open, so the single error counted below belongs to the reset and
  // not to the first build.
  testing_support::LogCapture log;
  Controller().ResetBoardToNewLevel();
  EXPECT_TRUE(Controller().isReady) << "the board shuffle waits for it";
  EXPECT_TRUE(input.gameInput->BrackenfoldTouch().Enabled());
  EXPECT_EQ(*game::Brackenfold::levelData, DefaultLevel());
  EXPECT_EQ(Controller().gridHandler->gridTiles.size(), 9u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(PuzzleSceneTest, AnUnreadableOrMissingLevelPlaysTheDefaultLevelInsteadWithAWarning) {
  OpenPuzzle({Level(2, 1, {kPlainDomino})});
  // The new entries get numbers 1 to 4 after the opening level 0: one without text, one that is
  // valid JSON with a word where a number belongs, one that is no JSON, and one that is sound.
  store->levels.emplace_back();  // its file was missing
  store->levels.push_back(std::string(R"({"gridSize":{"x":"three","y":3}})"));
  store->levels.push_back(std::string("{not json"));
  store->levels.push_back(Level(1, 1, {kPlainDomino}).ToJson());
  for (int level : {1, 2, 3}) {
    SCOPED_TRACE(level);
    // A new capture for each level, so a message logged for the one before cannot satisfy the
    // checks.
    testing_support::LogCapture log;
    game::GameManager::level = level;
    Controller().ResetBoardToNewLevel();
    EXPECT_EQ(*game::Brackenfold::levelData, DefaultLevel()) << "not the level played before";
    EXPECT_TRUE(log.Contains("Level was not able to be loaded, trying to fetch default level..."));
    // Levels 2 and 3 have text that fails to parse, which must be reported with the level's number
    // in addition to the general warning.
    if (level > 1) {
      EXPECT_TRUE(log.Contains("Level " + std::to_string(level) + " cannot be read"));
    }
    Step();
    EXPECT_EQ(Controller().gridHandler->gridTiles.size(), 9u);
  }
  // Follows three fallbacks in a row and shows that they leave no trace: a readable level replaces
  // the default one again.
  game::GameManager::level = 4;
  Controller().ResetBoardToNewLevel();
  EXPECT_EQ(*game::Brackenfold::levelData, Level(1, 1, {kPlainDomino}))
      << "the next level is played as it is";
}

TEST_F(PuzzleSceneTest, EndingTheSceneGivesBackEveryLoad) {
  // Taken before the puzzle opens, so handles the bare world already has are left out. Opening
  // adds 7 + 3 + 4 = 14.
  const std::size_t before = world().Assets().LiveHandleCount();
  OpenPuzzle({DefaultLevel()});
  EXPECT_EQ(world().Assets().LiveHandleCount(), before + 14)
      << "seven shared templates, three of the difficulty and the four one-shot sounds";
  // The scene that takes over builds nothing and loads nothing, so the count must come back to
  // exactly where it began.
  world().RegisterScene("Elsewhere", [](engine::World&) {});
  world().LoadScene("Elsewhere");
  Step();
  EXPECT_EQ(world().Assets().LiveHandleCount(), before);
}

TEST_F(PuzzleSceneTest, TheSceneKeepsItsInputHandlerUntilItEndsWhoeverLetsGoFirst) {
  OpenPuzzle({Level(3, 3, {kPlainDomino})});
  // A weak pointer watches the handler without owning it. Once the test's own share is reset,
  // whatever keeps it alive belongs to the scene.
  const std::weak_ptr<game::BrackenfoldInputHandler> handler = inputShare;
  inputShare.reset();
  game::GridPiece& piece = Piece(0);
  piece.Hold(piece.GetTransform().Position());
  Step(2);  // the held piece reads the handler's pointer kind every frame
  ASSERT_FALSE(handler.expired()) << "the controller, the pieces and the templates hold it";
  // `lock` gives a share that lasts until the end of this statement, long enough for the event to
  // run and too short to keep the handler alive for the last check.
  handler.lock()->TapCancelEvent.Invoke();
  EXPECT_FALSE(piece.isHeld) << "the piece still hears the release";

  RestartWorld();
  EXPECT_TRUE(handler.expired()) << "gone with the last scene that held it";
}

}  // namespace
