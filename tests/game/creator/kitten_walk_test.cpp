// The test-play walking rule, and test-play carrying it out on the laid-out board.

#include "game/creator/kitten_walk.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/text_widget.h"
#include "engine/ui/widget_paths.h"

#include "game/creator/creator_test_play.h"
#include "game/state/game_manager.h"
#include "tests/game/creator/creator_fixture.h"

namespace {

using game::WalkDirection;
using game::WalkStep;
using Outcome = WalkStep::Outcome;

// 3 rows of 4 columns:   row 2:  8  9 10 11
//                        row 1:  4  5  6  7
//                        row 0:  0  1  2  3   (up is the next column, right the next row)
game::BoardFields Board() {
  // A tile's number is its row times 4 plus its column. A fence is a tile and the edge it stands
  // on, where 0 is up, 1 right and 3 left. winTilesRot pairs with winTiles by position.
  game::BoardFields board;
  board.rows = 3;
  board.columns = 4;
  board.blockedTiles = {6};
  board.winTiles = {11};
  board.winTilesRot = {0};
  board.fenceData = {{1, 0}, {9, 1}, {2, 3}};  // 1|2 (up edge of 1), above 9 (right), left of 2
  return board;
}

// Up adds 1 and right adds 4, so tile 0 leads to 1 or 4. From 3, up would give 4, but that is the
// start of the next row and counts as leaving the board. Tile 9 has a fence on its right edge, yet
// walking right from it is OffBoard: the board's edge is reported ahead of the fence.
TEST(KittenWalkTest, StepsFollowTheBoardsEdgesBlockedTilesAndFences) {
  const struct {
    int from;
    WalkDirection direction;
    Outcome outcome;
    // A refused step gives back the tile it started from.
    int to;
  } cases[] = {
      {0, WalkDirection::Up, Outcome::Moved, 1},
      {0, WalkDirection::Right, Outcome::Moved, 4},
      {0, WalkDirection::Down, Outcome::OffBoard, 0},
      {0, WalkDirection::Left, Outcome::OffBoard, 0},
      {3, WalkDirection::Up, Outcome::OffBoard, 3},
      {8, WalkDirection::Right, Outcome::OffBoard, 8},
      {5, WalkDirection::Up, Outcome::Blocked, 5},
      {1, WalkDirection::Up, Outcome::Fenced, 1},    // the fence's own tile
      {2, WalkDirection::Down, Outcome::Fenced, 2},  // the same edge from the other side
      {1, WalkDirection::Right, Outcome::Moved, 5},  // a fence blocks only its edge
      {9, WalkDirection::Right, Outcome::OffBoard, 9},
      {5, WalkDirection::Right, Outcome::Moved, 9},
      {6, WalkDirection::Left, Outcome::Moved, 2},  // a blocked tile stops only walking onto it
      {10, WalkDirection::Up, Outcome::Won, 11},
      {7, WalkDirection::Right, Outcome::Won, 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.from) + " " +
                 std::to_string(static_cast<int>(c.direction)));
    const WalkStep step = game::StepKitten(Board(), c.from, c.direction);
    EXPECT_EQ(step.outcome, c.outcome);
    EXPECT_EQ(step.tile, c.to);
  }
  // 5 and 9 lie one row of 4 apart. 3 and 4 differ by 1, as an upward step does, but 3 ends row 0
  // and 4 begins row 1.
  EXPECT_EQ(game::DirectionBetween(3, 4, 5, 9), WalkDirection::Right);
  EXPECT_EQ(game::DirectionBetween(3, 4, 3, 4), std::nullopt) << "not across the row's end";
}

class TestPlayTest : public creator_testing::CreatorFixture {
 protected:
  void SetUp() override {
    // The cast replaces just the board's fields and leaves the rest of the tool alone. Board()
    // sets no kitten, so the next line puts one of kind 0 on tile 0; StartTry refuses a board
    // without one.
    static_cast<game::BoardFields&>(tool()) = Board();
    tool().kittenData = {0, 0, 0};
    play = tool().GetComponent<game::CreatorTestPlay>();
    ASSERT_TRUE(play->StartTry());
  }
  // Needs a laid-out kitten, since it reads the parent's first child.
  engine::Vector3 KittenAt() { return tool().kittenParent->GetChild(0)->GetTransform().Position(); }
  game::CreatorTestPlay* play = nullptr;
};

TEST_F(TestPlayTest, TheKittenWalksToAWinTileAndTheTryEnds) {
  play->Step(WalkDirection::Up);
  EXPECT_EQ(play->KittenTile(), 1);
  play->Step(WalkDirection::Up);
  EXPECT_EQ(play->KittenTile(), 1) << play->LastMessage();
  EXPECT_EQ(play->LastMessage(), "A fence is in the way.");
  // Tile 9 is two rows away from tile 1, so it is no neighbour and the pick leaves the kitten in
  // place.
  play->WalkTo(9);
  EXPECT_EQ(play->KittenTile(), 1) << "too far for one step";
  // Each pick is a neighbour of the last: right to 5, right to 9, up to 10, up to 11. The route
  // passes round the blocked tile 6 and the fence between 1 and 2.
  for (int tile : {5, 9, 10, 11}) play->WalkTo(tile);
  EXPECT_EQ(play->KittenTile(), 11);
  EXPECT_TRUE(play->TryEnded());
  const engine::Vector3 there = tool().TileObject(11)->GetTransform().Position();
  EXPECT_NEAR(KittenAt().x, there.x, 1e-5f);
  EXPECT_NEAR(KittenAt().z, there.z, 1e-5f);
  play->Step(WalkDirection::Left);
  EXPECT_EQ(play->KittenTile(), 11) << "an ended try takes no more steps";

  play->StopTry();
  EXPECT_FALSE(play->IsPlaying());
  EXPECT_NEAR(KittenAt().x, tool().TileObject(0)->GetTransform().Position().x, 1e-5f);
}

TEST_F(TestPlayTest, WithoutAKittenOnTheBoardThereIsNoTry) {
  // Tile 30 is past the board's 12 tiles, so the kitten counts as absent. SetUp has already begun
  // a try, so the refused start must also leave that one ended.
  tool().kittenData.kittenPos = 30;
  EXPECT_FALSE(play->StartTry());
  EXPECT_FALSE(play->IsPlaying());
  play->Step(WalkDirection::Up);
  EXPECT_EQ(play->LastMessage(), "There is no kitten on the board to play with.");
}

TEST_F(TestPlayTest, TheBoardInputsArrowKeysAndTilePicksMoveTheKitten) {
  Step();
  world().Input().KeyDown(engine::Key::UpArrow);
  Step();
  world().Input().KeyUp(engine::Key::UpArrow);
  Step(3);
  EXPECT_EQ(play->KittenTile(), 1) << "one step for one press, however long it is held";

  const engine::Camera* camera = engine::Camera::Main(world());
  ASSERT_NE(camera, nullptr);
  // The touch point is found by projecting the tile through the main camera, so the pick does not
  // depend on fixed screen coordinates. Tile 5 is a legal step to the right from tile 1.
  const engine::Vector3 tile5 = camera->WorldToScreenPoint(
      tool().TileObject(5)->GetTransform().Position() + engine::Vector3{0.0f, -0.05f, 0.0f});
  world().Input().TouchDown(0, {tile5.x, tile5.y});
  Step();
  world().Input().TouchUp(0, engine::Vector2{tile5.x, tile5.y});
  Step(2);
  EXPECT_EQ(play->KittenTile(), 5) << play->LastMessage();
}

TEST_F(TestPlayTest, ATryShowsTheKeyboardInstructionInTheLanguageAndStoppingHidesIt) {
  // The fixture's data folder is the test's own.
  game::GameManager::LoadGame();
  // German expects the English opening; of these four, Dutch and French have wording of their own.
  const struct {
    engine::SystemLanguage language;
    const char* start;
  } cases[] = {{engine::SystemLanguage::Dutch, "Gebruik de pijltjestoetsen"},
               {engine::SystemLanguage::French, "Utilisez les touches fléchées"},
               {engine::SystemLanguage::German, "Use the arrow keys"},
               {engine::SystemLanguage::English, "Use the arrow keys"}};
  for (const auto& c : cases) {
    game::GameManager::SetLanguage(static_cast<int>(c.language));
    // The try before it is still running here, so starting again must also refresh the
    // instruction's language.
    ASSERT_TRUE(play->StartTry());
    const engine::GameObject* shown = engine::FindWidget(world(), "CreatorPlay/Instruction");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->ActiveInHierarchy());
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(shown->GetComponent<engine::TextWidget>()->Text().rfind(c.start, 0), 0u)
        << shown->GetComponent<engine::TextWidget>()->Text();
  }
  play->StopTry();
  EXPECT_FALSE(engine::FindWidget(world(), "CreatorPlay/Instruction")->ActiveInHierarchy());
  // The game state is static and outlives the fixture, so the language set here is cleared before
  // another test runs.
  game::GameManager::UnloadGame();
  game::GameManager::ResetRunState();
}

}  // namespace
