// How the level creator lays a board out in the scene.

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"

#include "tests/game/creator/creator_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Each test fills in the tool's board fields, lays the board out and looks at the objects this
// leaves in the scene.
class BoardLayoutTest : public creator_testing::CreatorFixture {
 protected:
  void SetUp() override {
    tool().Reset();
    // Only the board fields are put back to their defaults. The cast keeps the assignment away
    // from the rest of the tool, such as the parents that hold the laid-out objects.
    static_cast<game::BoardFields&>(tool()) = {};
    tool().tileOffset = 1.0f;
  }
  // The index must belong to a tile that is laid out, because the result of the lookup is
  // dereferenced unchecked.
  Vector3 TileAt(int index) { return tool().TileObject(index)->GetTransform().Position(); }
  static void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
  }
};

TEST_F(BoardLayoutTest, AThreeByFourGridIsCentredOnTheOrigin) {
  tool().rows = 3;
  tool().columns = 4;
  tool().blockedTiles = {5};
  tool().winTiles = {11};
  tool().winTilesRot = {1};
  tool().SpawnGrid();
  ASSERT_EQ(tool().tileParent->ChildCount(), 12u);
  // Tiles are numbered row by row, with rows along x and columns along z. Tile 0 lies at 0 - (3 -
  // 1) / 2 = -1 and 0 - (4 - 1) / 2 = -1.5, and tile 11 is row 2, column 3.
  ExpectNear(TileAt(0), {-1.0f, 0.0f, -1.5f});
  ExpectNear(TileAt(11), {1.0f, 0.0f, 1.5f});
  ExpectNear(TileAt(5), {0.0f, 0.0f, -0.5f});  // row 1, column 1
  ExpectNear(tool().startPos, {-1.0f, 0.0f, -1.5f});

  GameObject* blocked = tool().TileObject(5);
  EXPECT_FALSE(blocked->GetChild(0)->ActiveSelf()) << "a blocked tile hides its first child";
  EXPECT_TRUE(blocked->GetChild(1)->ActiveSelf());
  EXPECT_FALSE(blocked->GetChild(2)->ActiveSelf());
  GameObject* win = tool().TileObject(11);
  EXPECT_TRUE(win->GetChild(0)->ActiveSelf());
  ASSERT_TRUE(win->GetChild(2)->ActiveSelf()) << "the win marker shows";
  // A rotation counts quarter turns from +z, so one turn faces +x.
  ExpectNear(win->GetChild(2)->GetTransform().Forward(), {1.0f, 0.0f, 0.0f});
  EXPECT_EQ(win->Name(), "11");
  EXPECT_EQ(win->Tag(), "Tile");
}

// The engine destroys at the frame's end; the next layout must still find its
// own tiles by index, not the ones on their way out.
TEST_F(BoardLayoutTest, ALayoutRightAfterAClearFindsItsNewTilesByIndex) {
  tool().rows = 2;
  tool().columns = 2;
  tool().SpawnFullBoard();
  tool().rows = 3;
  tool().columns = 3;
  tool().kittenData = {1, 4, 0};
  tool().animalData = {{0, 8, 0}};
  tool().Reset();
  tool().SpawnFullBoard();
  // If the four old tiles still counted as children there would be 13 here, and child 4 would be
  // the new tile 0 instead of the middle one.
  ASSERT_EQ(tool().tileParent->ChildCount(), 9u);
  ASSERT_EQ(tool().kittenParent->ChildCount(), 1u);
  // The second number of an entry is its tile: 4 is row 1, column 1, the centre of a three by
  // three board.
  ExpectNear(tool().kittenParent->GetChild(0)->GetTransform().Position(), {0.0f, 0.0f, 0.0f});
  ExpectNear(tool().sheepParent->GetChild(0)->GetTransform().Position(), {1.0f, 0.0f, 1.0f});
  // The old objects are really destroyed in this step, which must not take any new ones along.
  Step();
  EXPECT_EQ(tool().tileParent->ChildCount(), 9u);
  EXPECT_EQ(tool().kittenParent->ChildCount(), 1u);
}

TEST_F(BoardLayoutTest, WinTilesWithoutTheirRotationsLayNothingOut) {
  tool().rows = 2;
  tool().SpawnGrid();
  tool().winTiles = {0, 1};
  // Two win tiles with one rotation do not match, and the layout has to notice this before it
  // clears the old grid.
  tool().winTilesRot = {0};
  tool().SpawnGrid();
  EXPECT_EQ(tool().tileParent->ChildCount(), 2u) << "the grid laid out before stays";
  EXPECT_FALSE(tool().TileObject(0)->GetChild(2)->ActiveSelf());
}

TEST_F(BoardLayoutTest, WhatStandsOffTheBoardIsLeftOutWithAWarning) {
  tool().rows = 2;
  tool().columns = 2;
  // A two by two board has tiles 0 to 3. Tiles 20, 35 and 4 are off it, one each for kitten,
  // animal and fence, which makes the three warnings. Only the animal on tile 1 is placed.
  tool().kittenData = {0, 20, 0};
  tool().animalData = {{3, 1, 0}, {2, 35, 0}};
  tool().fenceData = {{4, 0}};
  testing_support::LogCapture log;
  tool().SpawnFullBoard();
  EXPECT_EQ(tool().kittenParent->ChildCount(), 0u);
  EXPECT_EQ(tool().sheepParent->ChildCount(), 1u);
  EXPECT_EQ(tool().fencesParent->ChildCount(), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);
}

TEST_F(BoardLayoutTest, PlacingAnythingLaysTheGridOutFirst) {
  tool().rows = 2;
  tool().kittenData = {0, 1, 2};
  tool().SpawnKitten();
  // No grid was asked for, so these two tiles come from placing the kitten: two rows times the
  // default of one column.
  EXPECT_EQ(tool().tileParent->ChildCount(), 2u);
  ASSERT_EQ(tool().kittenParent->ChildCount(), 1u);
  GameObject* kitten = tool().kittenParent->GetChild(0);
  ExpectNear(kitten->GetTransform().Position(), TileAt(1));
  ExpectNear(kitten->GetTransform().Forward(), {0.0f, 0.0f, -1.0f});  // two quarter turns
}

}  // namespace
