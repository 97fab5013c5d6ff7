// The puzzle screen at every shape: the win card and the top bar inside the
// screen and apart, the upright play area with its slot rows off the board, and a
// turn of the device in the middle of a level.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widget_paths.h"

#include "game/flow/loading_screen.h"
#include "game/puzzle/brackenfold.h"
#include "game/puzzle/grid_handler.h"
#include "game/puzzle/grid_piece.h"
#include "game/puzzle/grid_piece_part.h"
#include "game/puzzle/grid_tile.h"
#include "game/puzzle/piece_handler.h"
#include "game/state/game_manager.h"
#include "game/ui/game_ui.h"
#include "tests/support/boot_fixture.h"

namespace {

using engine::Rect;
using game::GameManager;
using game::GameUI;

struct Shape {
  int width, height;
};
// The shapes are applied in this order to one running level, so an entry is also a turn from the
// one before it: 768x1024 comes straight after 1024x768 and swaps its sides. They run from wide
// screens to a tall phone, and 800x480 is the lowest in pixels.
const Shape kShapes[] = {{1280, 720}, {2400, 1080}, {2560, 1080}, {1024, 768},
                         {768, 1024}, {1080, 2400}, {800, 480}};

std::string Name(const Shape& shape) {
  return std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

// Edges may coincide, and an inner edge may stick out by up to e: on a screen 1280 wide, a right
// edge at 1280.4 still counts as inside and one at 1280.6 does not.
bool Inside(const Rect& inner, const Rect& outer) {
  constexpr float e = 0.5f;  // a rounding's worth of a pixel
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.Max().x <= outer.Max().x + e &&
         inner.Max().y <= outer.Max().y + e;
}
// The comparisons are strict and have no tolerance, so two rectangles that only share an edge do
// not overlap: one that ends at x = 100 lies apart from one that starts at 100.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.Max().x && b.x < a.Max().x && a.y < b.Max().y && b.y < a.Max().y;
}

// The helpers measure in screen pixels, whether the thing is a widget or stands in the world under
// the camera, so that board, pieces and interface can be compared with one another.
class GameUIShapeTest : public testing_support::BootFixture {
 protected:
  // From the title the first time, from the level in play after that.
  GameUI& OpenLevel(int level) {
    // The interface in play is remembered by its id, because the wait below must not be met by the
    // level that is being left: it may still be playable while the loading screen comes up. With
    // no level open yet, the default id stands for none.
    const engine::RefId before = GameUI::current ? GameUI::current->Id() : engine::RefId{};
    if (!GameUI::current) {
      StepUntilScene("Titlescreen");
      GameManager::SetCurrentSaveSlot(0);
    }
    // The level is set before the difficulty, since GetDifficultyFromLevel takes no argument and
    // has to find the level already in place. Both are set before Show starts the load.
    GameManager::level = level;
    GameManager::difficulty = GameManager::GetDifficultyFromLevel();
    game::LoadingScreen::current->Show(0, GameManager::gameId);
    StepUntil([before] { return PuzzlePlayable() && GameUI::current->Id() != before; });
    return *GameUI::current;
  }
  // The device turns or the window is resized; the layouts follow in a frame.
  void Turn(const Shape& shape) {
    engine::Screen::SetSize(shape.width, shape.height);
    Step(2);
  }
  // A path that finds no widget is recorded as a failure and gives a default Rect, so the test
  // runs on and can report other widgets too. A widget without a RectTransform gives the same Rect
  // without that failure.
  Rect ScreenRectOf(const std::string& path) {
    const engine::GameObject* object = engine::FindWidget(world(), path);
    EXPECT_NE(object, nullptr) << path;
    const auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->ScreenRect() : Rect{};
  }
  // The screen in the coordinates of ScreenRect(), where y grows upwards from the bottom edge:
  // Max().y is a rectangle's top, and lying under the top bar means having the smaller y.
  static Rect Screen() {
    return {0.0f, 0.0f, static_cast<float>(engine::Screen::Width()),
            static_cast<float>(engine::Screen::Height())};
  }
  // Screen pixels per canvas unit of the interface.
  float PixelsPerUnit() {
    // The scale is the canvas's height in pixels over its height in its own units. A canvas 720
    // units high on a screen of 1080 pixels would give 1.5, and 80 units would then be 120 pixels.
    // It changes with the shape, so it is asked for after each turn.
    const auto* canvas = GameUI::current->Owner().GetComponent<engine::RectTransform>();
    return canvas->ScreenRect().height / canvas->GetRect().height;
  }
  // The main camera is looked up at each call, so a point is projected as the camera stands after
  // the latest turn. The projected depth is dropped.
  engine::Vector2 OnScreen(engine::Vector3 at) {
    const engine::Vector3 p = engine::Camera::Main(world())->WorldToScreenPoint(at);
    return {p.x, p.y};
  }
  // The board's rectangle on the screen: its tiles' outer corners.
  Rect BoardOnScreen() {
    // Tile positions are centres, so half a tile to either side in x and z gives the four corners.
    // The board lies flat, which is why y gets no offset.
    const float half = game::GridHandler::tileSize / 2.0f;
    Rect board{};
    bool first = true;
    for (const auto& tile : game::Brackenfold::current->gridHandler->gridTiles) {
      for (const float dx : {-half, half}) {
        for (const float dz : {-half, half}) {
          const engine::Vector2 p =
              OnScreen(tile->GetTransform().Position() + engine::Vector3{dx, 0.0f, dz});
          // Each corner is a rectangle of no size that the union grows by. The first one replaces
          // the default Rect instead of joining it, since a union with that would drag the board's
          // rectangle to its origin.
          const Rect point{p.x, p.y, 0.0f, 0.0f};
          board = first ? point : board.Union(point);
          first = false;
        }
      }
    }
    return board;
  }
  // The pointers are borrowed and keep no piece alive, so the list is fetched anew for the level
  // in play. A null entry is passed on for the caller to check.
  std::vector<game::GridPiece*> Pieces() {
    std::vector<game::GridPiece*> found;
    for (const auto& piece : game::Brackenfold::current->pieceHandler->gridPieces)
      found.push_back(piece.Get());
    return found;
  }
};

// Every widget on the card with its path, the shown ones only.
void CollectShown(const engine::GameObject& object, const std::string& path,
                  std::vector<std::pair<std::string, Rect>>& out) {
  // A hidden child is skipped with its whole subtree. A child without a RectTransform adds no
  // entry, but its own children are still visited, and the object passed in is not listed itself.
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    const engine::GameObject* child = object.GetChild(i);
    if (!child || !child->ActiveInHierarchy()) continue;
    const std::string named = path + "/" + child->Name();
    if (const auto* rect = child->GetComponent<engine::RectTransform>())
      out.emplace_back(named, rect->ScreenRect());
    CollectShown(*child, named, out);
  }
}

TEST_F(GameUIShapeTest, TheWinCardHoldsEveryPartInsideTheScreenUnderTheTopBarAtEveryShape) {
  GameUI& ui = OpenLevel(0);
  ui.ShowWinPopup();
  // The win sequence needs frames to bring the card up and settle it. Measuring sooner could catch
  // the card on its way.
  Step(120);
  ASSERT_TRUE(ui.isShowingWinPopup);
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(Name(shape));
    Turn(shape);
    const Rect card = ScreenRectOf("GameUI/Win/Panel");
    EXPECT_TRUE(Inside(card, Screen()));
    EXPECT_LE(card.Max().y, ScreenRectOf("GameUI/Top/Difficulty").y) << "the tag stays in view";
    EXPECT_LE(card.Max().y, ScreenRectOf("GameUI/Top/Timer").y);
    std::vector<std::pair<std::string, Rect>> parts;
    const engine::GameObject* panel = engine::FindWidget(world(), "GameUI/Win/Panel");
    ASSERT_NE(panel, nullptr);
    CollectShown(*panel, "Panel", parts);
    // Without a least count, a card with nothing shown on it would pass the loop below unchecked.
    ASSERT_GT(parts.size(), 10u);
    for (const auto& [path, rect] : parts) EXPECT_TRUE(Inside(rect, card)) << path;

    // A strip of 80 canvas units along the bottom is kept free of buttons and their words, and is
    // turned into pixels anew for each shape.
    const float wrist = 80.0f * PixelsPerUnit();
    const Rect menu = ScreenRectOf("GameUI/Win/Panel/Buttons/Menu");
    const Rect next = ScreenRectOf("GameUI/Win/Panel/Buttons/Next");
    EXPECT_FALSE(Overlap(menu, next));
    EXPECT_FALSE(Overlap(ScreenRectOf("GameUI/Win/Panel/Buttons/Menu/Text"),
                         ScreenRectOf("GameUI/Win/Panel/Buttons/Next/Text")));
    for (const char* word : {"Menu/Text", "Next/Text", "Menu", "Next"})
      EXPECT_GE(ScreenRectOf(std::string("GameUI/Win/Panel/Buttons/") + word).y, wrist) << word;
  }
}

TEST_F(GameUIShapeTest, TheTopBarsWidgetsAndWordsLieApartInsideTheScreenAtEveryShape) {
  OpenLevel(0);
  const std::vector<std::string> parts = {"Difficulty",   "Level", "Timer",     "Restart",
                                          "Restart/Text", "Pause", "Pause/Text"};
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(Name(shape));
    Turn(shape);
    // Each pair is compared once, 21 pairs for the seven parts. Restart/Text and Pause/Text are
    // children of their buttons, yet they are held apart from them too: the word has to lie
    // outside its button's rectangle.
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const Rect a = ScreenRectOf("GameUI/Top/" + parts[i]);
      EXPECT_TRUE(Inside(a, Screen())) << parts[i];
      for (std::size_t j = i + 1; j < parts.size(); ++j)
        EXPECT_FALSE(Overlap(a, ScreenRectOf("GameUI/Top/" + parts[j])))
            << parts[i] << " and " << parts[j];
    }
  }
}

// Upright, at a tablet's 3:4 and a phone's 9:20, for a small board, a square one,
// and the widest and the deepest with all eight slots in use. The deepest, twice
// as deep as wide, fits the screen's height before its width.
struct Board {
  // The share is a fraction of the screen's width that the board must exceed: on 768 pixels, 0.5
  // asks for more than 384 and 0.35 for more than 268.8.
  int level;
  float leastShareOfTheWidth;
};
const Board kUprightBoards[] = {{0, 0.5f}, {10, 0.5f}, {44, 0.5f}, {45, 0.35f}};

TEST_F(GameUIShapeTest, UprightTheBoardSpansMoreThanHalfTheWidthAndTheWaitingPiecesLieOffIt) {
  for (const auto [level, share] : kUprightBoards) {
    SCOPED_TRACE("level " + std::to_string(level));
    OpenLevel(level);
    for (const Shape shape : {Shape{768, 1024}, Shape{1080, 2400}}) {
      SCOPED_TRACE(Name(shape));
      Turn(shape);
      const Rect board = BoardOnScreen();
      EXPECT_GT(board.width, share * static_cast<float>(shape.width));
      EXPECT_TRUE(Inside(board, Screen()));
      const float underTheBar = ScreenRectOf("GameUI/Top/Timer").y;
      const float wrist = 80.0f * PixelsPerUnit();
      for (game::GridPiece* piece : Pieces()) {
        ASSERT_NE(piece, nullptr);
        for (const auto& part : piece->partList) {
          // The parts are tested one by one, because a piece's own position says nothing of how
          // far its cells reach towards the board or an edge. It is the part's position that
          // counts, not its outline.
          const engine::Vector2 cell = OnScreen(part->GetTransform().Position());
          EXPECT_FALSE(board.Contains(cell)) << "piece " << piece->pieceID;
          EXPECT_TRUE(Screen().Contains(cell)) << "piece " << piece->pieceID;
          EXPECT_LT(cell.y, underTheBar) << "piece " << piece->pieceID;
          EXPECT_GT(cell.y, wrist) << "piece " << piece->pieceID;
        }
      }
    }
  }
}

// A piece is put on the board, then the tablet turns upright and back: the piece
// stays on its tiles, the waiting ones go with their slots, and the clock runs on.
TEST_F(GameUIShapeTest, ATurnMidLevelKeepsThePlacedPieceAndTheClockAndMovesTheWaitingOnes) {
  // The turn comes before the level opens, so the slots are first set out for a wide screen and
  // wideSlot below records that layout.
  Turn({1280, 720});
  GameUI& ui = OpenLevel(10);
  game::GridPiece& placed = *Pieces().front();
  const engine::Vector3 tile =
      game::Brackenfold::current->gridHandler->gridTiles.front()->GetTransform().Position();
  // This is a drag without a finger: the piece is held where it lies, moved over the first tile at
  // the placed height, and let go. HoldCancel comes last, as the drop is decided by where the
  // piece is then.
  placed.Hold(placed.GetTransform().Position());
  placed.GetTransform().SetPosition({tile.x, game::GridPiece::kPlacedHeight, tile.z});
  placed.HoldCancel();
  Step();
  ASSERT_TRUE(placed.IsOnBoard());
  const engine::Vector3 onBoard = placed.GetTransform().Position();
  // The last piece stands for the waiting ones, and it must not be the one just placed, so the
  // level needs at least two.
  game::GridPiece& waiting = *Pieces().back();
  const engine::Vector3 wideSlot = waiting.GetTransform().Position();
  Step(45);
  const int seconds = ui.secondsPlayed;
  ASSERT_TRUE(ui.IsTimerRunning());

  Turn({768, 1024});
  EXPECT_EQ(placed.GetTransform().Position(), onBoard);
  EXPECT_TRUE(placed.IsOnBoard());
  EXPECT_NE(waiting.GetTransform().Position(), wideSlot) << "the slots are set out upright";
  EXPECT_EQ(waiting.GetTransform().LocalPosition(), engine::Vector3::Zero()) << "still in its slot";
  EXPECT_FALSE(BoardOnScreen().Contains(OnScreen(waiting.GetTransform().Position())));
  // With the two frames of the turn, 47 frames pass after the seconds were read. At 30 frames to
  // the second that is more than one second, so a running clock must have moved on by at least
  // one.
  Step(45);
  EXPECT_TRUE(ui.IsTimerRunning());
  EXPECT_GT(ui.secondsPlayed, seconds);

  Turn({1280, 720});
  EXPECT_EQ(placed.GetTransform().Position(), onBoard);
  // The comparison is exact: turning there and back must bring the slots to the same place, with
  // no drift added by a turn.
  EXPECT_EQ(waiting.GetTransform().Position(), wideSlot) << "back beside the board";
}

}  // namespace
