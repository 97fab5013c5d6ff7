// The puzzle played by keyboard in a headless world: the focus order, lifting a
// piece onto the board, moves a tile at a time (none off the board), turns, drops,
// putting back, a win by keys, the gate, and the ring and caption that show it.

#include "game/input/piece_keys.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/widget_paths.h"

#include "game/puzzle/grid_handler.h"
#include "game/puzzle/grid_piece_part.h"
#include "game/puzzle/grid_tile.h"
#include "game/puzzle/piece_handler.h"
#include "game/scenes/key_play_interface.h"
#include "game/state/game_manager.h"
#include "game/ui/key_play_cues.h"
#include "tests/game/puzzle/puzzle_fixture.h"
#include "tests/support/contrast.h"
#include "tests/support/fake_interaction_gate.h"

namespace {

using engine::Key;
using game::BrackenfoldLevelData;

// Piece-type entries of the shipped table: a plain domino and a plain L of three.
constexpr int kDomino = 0;
// Unturned, its cells in order are the first, the one a column to the right of it and the one a
// row above it.
constexpr int kTriple = 2;

// Plays through the world's input system, as a keyboard would, and reads the results from the
// pieces, the tiles and the controller's events.
class PieceKeysTest : public testing_support::PuzzleFixture {
 protected:
  // The flag is static and outlives the world, so without this reset a test's result would depend
  // on the tests run before it.
  void SetUp() override { game::PieceKeys::playedThisRun = false; }

  // Each press takes two steps, one with the key down and one after its release, so the same key
  // twice in a row counts as two presses. Shift goes down before the key and up after it, so it is
  // held in the frame that sees the key.
  void Press(Key key, bool shift = false) {
    if (shift) world().Input().KeyDown(Key::LeftShift);
    world().Input().KeyDown(key);
    Step();
    world().Input().KeyUp(key);
    if (shift) world().Input().KeyUp(Key::LeftShift);
    Step();
  }
  void Press(const std::vector<Key>& keys) {
    for (const Key key : keys) Press(key);
  }
  [[nodiscard]] game::PieceKeys& Keys() const { return *game::PieceKeys::current; }
  // No focus reads as -1, which is no piece's id, so it cannot be mistaken for the first piece, 0.
  [[nodiscard]] int FocusedId() const { return Keys().Focused() ? Keys().Focused()->pieceID : -1; }
  // Counts the moves the controller reports from here on.
  void CountMoves() {
    // Call it after OpenPuzzle, since it subscribes to the controller of the world now open. After
    // a restart it must be called again; the count then begins at zero.
    moves = 0;
    moves_ = Controller().moveEvent.Subscribe([this] { ++moves; });
  }
  int moves = 0;

 private:
  // Kept as a member so that the subscription lasts beyond CountMoves.
  engine::ScopedConnection moves_;
};

TEST_F(PieceKeysTest, TabGoesThroughThePiecesInSlotOrderAndShiftTabBackRoundTheEnds) {
  OpenPuzzle({{{3, 3}, {kDomino, kDomino, kDomino}, {}, {}}});
  EXPECT_EQ(FocusedId(), -1);
  // The fourth Tab wraps from the last piece to the first, and the Shift+Tab after it wraps back
  // from 0 to 2.
  const struct {
    bool back;
    int focus;
  } steps[] = {{false, 0}, {false, 1}, {false, 2}, {false, 0}, {true, 2}, {true, 1}};
  for (const auto& step : steps) {
    Press(Key::Tab, step.back);
    EXPECT_EQ(FocusedId(), step.focus) << (step.back ? "Shift+Tab" : "Tab");
  }
  // A new world is needed to have nothing in focus again.
  RestartWorld();
  OpenPuzzle({{{3, 3}, {kDomino, kDomino, kDomino}, {}, {}}});
  Press(Key::Tab, /*shift=*/true);
  EXPECT_EQ(FocusedId(), 2) << "Shift+Tab with nothing in focus starts at the last piece";
}

TEST_F(PieceKeysTest, EnterLiftsThePieceOntoTheFirstFreeTilesAndTheArrowsMoveItOneTileAtATime) {
  // Three columns of two rows: tile id = column * 2 + row; right adds a column, up a row.
  OpenPuzzle({{{3, 2}, {kDomino, kDomino}, {}, {}}});
  CountMoves();
  // The lift puts the domino on tiles 0 and 2, so the single step right below takes it to 2 and 4.
  Press({Key::Tab, Key::Enter});
  ASSERT_EQ(Keys().Held(), &Piece(0));
  EXPECT_TRUE(Piece(0).isHeld);
  EXPECT_EQ(Piece(0).GetTransform().LocalScale(), engine::Vector3::One());
  Press({Key::RightArrow, Key::Enter});
  EXPECT_EQ(TilesOf(0), (std::vector<int>{2, 4}));
  EXPECT_FALSE(Piece(0).isHeld);
  EXPECT_EQ(moves, 1) << "a drop onto the board is a move, as a finger's is";

  // The next piece comes onto the first tiles still free, and no cell leaves the board.
  Press({Key::Tab, Key::Enter});
  // Tile 0 is free, but its neighbour 2 is under the first piece, so the first place where both
  // cells fit is tiles 1 and 3.
  ASSERT_EQ(Keys().Held(), &Piece(1));
  // The first Enter drops the piece and the second lifts it again. The cells still report the
  // tiles of that drop, and the piece is in hand for the next arrow.
  Press({Key::Enter, Key::Enter});
  EXPECT_EQ(TilesOf(1), (std::vector<int>{1, 3}));
  const struct {
    Key key;
    std::vector<int> tiles;
  } steps[] = {
      {Key::LeftArrow, {1, 3}},  // off the board: refused
      {Key::UpArrow, {1, 3}},   {Key::RightArrow, {3, 5}}, {Key::RightArrow, {3, 5}},
      {Key::DownArrow, {2, 4}}, {Key::DownArrow, {2, 4}},  {Key::LeftArrow, {0, 2}},
  };
  // A refusal has to go by column and row, not by id: up from tile 1 would be id 2, a real tile
  // but in the next column, and down from tile 2 would be id 1. The first step down goes onto 2
  // and 4, where the first piece was dropped, so only the board's edge stops a move, not another
  // piece.
  for (const auto& move : steps) {
    Press(move.key);
    // Dropped and lifted again to read where the cells lie.
    Press({Key::Enter, Key::Enter});
    EXPECT_EQ(TilesOf(1), move.tiles) << engine::KeyName(move.key);
  }
}

TEST_F(PieceKeysTest, ROrSpaceTurnsAHeldPieceAboutItsFirstCellAndRTurnsOneInItsSlotAsATap) {
  // Both keys must give the same result, each in a world of its own.
  for (const Key turn : {Key::R, Key::Space}) {
    SCOPED_TRACE(std::string(engine::KeyName(turn)));
    OpenPuzzle({{{3, 2}, {kTriple}, {}, {}}});
    CountMoves();
    // Lifted, the L lies on tiles 0, 2 and 1; a quarter turn about tile 0 swings a cell
    // off the bottom, and a step up brings the whole piece back on.
    Press({Key::Tab, Key::Enter, turn, Key::UpArrow, Key::Enter});
    // The ids come in the order of the cells. The turn swings the right-hand cell below the first
    // and the upper cell to its right, and the step up then puts them on 1, 0 and 3. A turn may
    // leave a cell off the board, though an arrow may not take one there.
    EXPECT_EQ(TilesOf(0), (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(moves, 1) << "turning in the hand is no move of its own; the drop is";
    RestartWorld();
  }
  OpenPuzzle({{{3, 2}, {kTriple}, {}, {}}});
  CountMoves();
  Press({Key::Tab, Key::R});
  EXPECT_FALSE(Piece(0).isHeld);
  EXPECT_FALSE(Piece(0).IsOnBoard());
  // A piece rests in its slot at half size and is full size in the hand, so the scale shows that
  // the turn did not lift it.
  EXPECT_EQ(Piece(0).GetTransform().LocalScale(), (engine::Vector3{0.5f, 0.5f, 0.5f}));
  EXPECT_NEAR(Piece(0).GetTransform().Rotation().EulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(moves, 1) << "a turn in the slot is a move, as a tap's is";
}

TEST_F(PieceKeysTest, EscapePutsTheHeldPieceBackInItsSlotAndFreesTheTilesItLayOn) {
  OpenPuzzle({{{3, 2}, {kDomino}, {}, {}}});
  CountMoves();
  Press({Key::Tab, Key::Enter, Key::Enter});
  ASSERT_EQ(TilesOf(0), (std::vector<int>{0, 2}));
  // Lifts the piece from the board, tries a step and cancels, so the putting back starts from a
  // piece that had already lain on tiles.
  Press({Key::Enter, Key::UpArrow, Key::Escape});
  EXPECT_FALSE(Piece(0).isHeld);
  EXPECT_EQ(Keys().Held(), nullptr);
  EXPECT_EQ(TilesOf(0), (std::vector<int>{-1, -1}));
  EXPECT_EQ(Tile(0).PieceCount(), 0);
  // The position is local, so zero means the slot's own place wherever the slot stands.
  EXPECT_EQ(Piece(0).GetTransform().LocalPosition(), engine::Vector3::Zero());
  EXPECT_EQ(Piece(0).GetTransform().LocalScale(), (engine::Vector3{0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(moves, 1) << "only the drop was a move";
  EXPECT_EQ(FocusedId(), 0) << "the focus stays on the piece";
}

TEST_F(PieceKeysTest, ADropByKeysThatSolvesTheBoardIsAWin) {
  OpenPuzzle({{{2, 1}, {kDomino}, {}, {}}});
  int announced = 0;
  // The connection is held in a local so that it lasts until the win has been announced.
  auto connection = Controller().removeGameButtonsEvent.Subscribe([&announced] { ++announced; });
  // The board is two tiles, and the lift already lays the domino over both, so the drop solves it
  // without any arrow.
  Press({Key::Tab, Key::Enter, Key::Enter});
  EXPECT_EQ(announced, 1);
  // Game input is off once the board is won; so are the keys, which give the
  // interface its own back for the win popup.
  Press(Key::Tab);
  EXPECT_FALSE(Keys().Playing());
  EXPECT_FALSE(engine::EventSystem::Of(world()).KeyboardHeld());
}

TEST_F(PieceKeysTest, TheKeysAreHeardOnlyWhileTheGateIsOpenAndHoldTheMenusKeysMeanwhile) {
  OpenPuzzle({{{3, 2}, {kDomino}, {}, {}}});
  auto& gate = world().CreateObject("Gate").AddComponent<testing_support::FakeGameUI>();
  gate.isShowingSettingsPopup = true;
  Press(Key::Tab);
  // The Tab pressed while the popup shows is lost, not saved up: the next one, with the gate open,
  // focuses piece 0 and not piece 1.
  EXPECT_EQ(FocusedId(), -1);
  EXPECT_FALSE(engine::EventSystem::Of(world()).KeyboardHeld()) << "the popup's buttons take keys";
  gate.isShowingSettingsPopup = false;
  Press(Key::Tab);
  EXPECT_EQ(FocusedId(), 0);
  EXPECT_TRUE(engine::EventSystem::Of(world()).KeyboardHeld());
}

class KeyPlayCuesTest : public PieceKeysTest {
 protected:
  // The list has an entry for every global level of the five difficulties, all the same, so any
  // level can be opened and only the difficulty's look differs. The cues are built after the
  // puzzle, then given a step to settle.
  void OpenWithCues(int level = 0) {
    const std::vector<BrackenfoldLevelData> levels(
        static_cast<std::size_t>(5 * game::GameManager::LevelsPerDifficulty()),
        BrackenfoldLevelData{{3, 2}, {kTriple}, {}, {}});
    OpenPuzzle(levels, level);
    game::BuildKeyPlayInterface(world());
    Step();
  }
  [[nodiscard]] engine::GameObject* Widget(const char* path) const {
    engine::GameObject* found =
        engine::FindWidget(const_cast<KeyPlayCuesTest*>(this)->world(), path);
    // A hidden widget gives null just as a missing one does, so the tests can ask simply whether
    // something is on show.
    return found && found->ActiveInHierarchy() ? found : nullptr;
  }
  // The widget must be on show, as null is not checked here; the ring's test asserts that first.
  [[nodiscard]] engine::Rect ScreenRect(const char* path) const {
    return Widget(path)->GetComponent<engine::RectTransform>()->ScreenRect();
  }
};

TEST_F(KeyPlayCuesTest,
       TheRingSurroundsTheFocusedPieceAtFourPixelsAndMoreInInkThatReadsOnEveryBoard) {
  for (int difficulty = 0; difficulty < 5; ++difficulty) {
    SCOPED_TRACE(testing::Message() << "difficulty " << difficulty);
    OpenWithCues(difficulty * game::GameManager::LevelsPerDifficulty());
    EXPECT_EQ(Widget("KeyPlay/Focus/Top"), nullptr) << "no ring before the keys play";
    Press({Key::Tab, Key::Enter, Key::UpArrow});
    ASSERT_NE(Widget("KeyPlay/Focus/Top"), nullptr);
    // The top and bottom bars lie at opposite ends of the ring, so their union is the whole area
    // it encloses.
    const engine::Rect ring =
        ScreenRect("KeyPlay/Focus/Top").Union(ScreenRect("KeyPlay/Focus/Bottom"));
    for (const auto& part : Piece(0).partList) {
      const engine::Vector2 cell = ScreenOf(part->GetTransform().Position());
      EXPECT_TRUE(ring.Contains(cell)) << "a cell at " << cell.x << ", " << cell.y;
    }
    for (const char* side : {"KeyPlay/Focus/Top", "KeyPlay/Focus/Left"}) {
      // The shorter side of a bar is its thickness whichever way it runs, so one check serves the
      // level bar and the upright one.
      const engine::Rect rect = ScreenRect(side);
      EXPECT_GE(std::min(rect.width, rect.height), 4.0f) << side;
    }
    int boards = 0;
    for (auto* renderer : world().FindComponents<engine::MeshRenderer>()) {
      const engine::Material* material = renderer->DrawnMaterial();
      if (!material || material->ShaderName() != "GridLines") continue;
      ++boards;
      EXPECT_GE(testing_support::ContrastRatio(game::KeyPlayCues::kRingColor,
                                               material->GetColor(engine::Material::kBaseColor)),
                testing_support::kGraphicContrast);
    }
    // Exactly one board must have been found, or the contrast check in the loop could pass by
    // never running.
    EXPECT_EQ(boards, 1);
    RestartWorld();
  }
}

TEST_F(KeyPlayCuesTest, TheCaptionShowsAtTheFirstKeyOfTheRunForEightSecondsAndNotAgain) {
  OpenWithCues();
  EXPECT_EQ(Widget("KeyPlay/Hint"), nullptr);
  Press(Key::Tab);
  EXPECT_NE(Widget("KeyPlay/Hint"), nullptr);
  // The caption's time at 30 steps a second, and two steps over: eight seconds make 242 steps.
  Step(static_cast<int>(game::KeyPlayCues::kCaptionSeconds * 30.0f) + 2);
  EXPECT_EQ(Widget("KeyPlay/Hint"), nullptr);
  // A restart does not run SetUp, so playedThisRun keeps its value, and the new world stands for a
  // later puzzle in the same run.
  RestartWorld();
  OpenWithCues();
  Press(Key::Tab);
  EXPECT_EQ(Widget("KeyPlay/Hint"), nullptr) << "once a run";
}

}  // namespace
