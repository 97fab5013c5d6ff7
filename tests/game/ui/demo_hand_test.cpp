// The hand that shows the first move inside the whole game: when it comes on the
// first levels and on the others, that any press hides it in its frame and starts
// the wait again, that it comes at most three times a level, that it waits under a
// popup, and that it shows the solver's move without moving a piece.

#include "game/ui/demo_hand.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend/headless/headless_backend.h"
#include "engine/scene/world.h"

#include "game/flow/loading_screen.h"
#include "game/puzzle/board_hint.h"
#include "game/puzzle/brackenfold.h"
#include "game/puzzle/grid_piece.h"
#include "game/puzzle/grid_piece_part.h"
#include "game/puzzle/piece_handler.h"
#include "game/state/game_manager.h"
#include "game/ui/game_ui.h"
#include "tests/support/boot_fixture.h"

namespace {

using game::DemoHand;
using game::GameManager;
using game::GameUI;

constexpr double kStep = engine::HeadlessBackend::kFixedStep;
// An empty spot at the foot of the screen, away from the board and the buttons.
constexpr engine::Vector2 kEmptySpot{640.0f, 20.0f};

int Frames(double seconds) { return static_cast<int>(std::lround(seconds / kStep)); }

class DemoHandTest : public testing_support::BootFixture {
 protected:
  // Opens the level and stops at the first frame it can be played.
  void OpenLevel(int level) {
    OpenLevelFromTitle(level);
    ASSERT_TRUE(DemoHand::current);
  }
  [[nodiscard]] static bool Shown() { return DemoHand::current->Visible(); }
  // Steps the seconds; whether the hand came in them.
  bool ComesWithin(double seconds) {
    for (int frame = 0; frame < Frames(seconds); ++frame) {
      Step();
      if (Shown()) return true;
    }
    return false;
  }
  // A finger down and up on an empty spot; true when the hand was gone in the
  // frame the finger came down.
  bool TouchHides() {
    world().Input().TouchDown(0, kEmptySpot);
    Step();
    const bool hidden = !Shown();
    world().Input().TouchUp(0);
    Step();
    return hidden;
  }
};

struct WaitCase {
  int level;
  float wait;
};

class DemoHandWaitTest : public DemoHandTest, public testing::WithParamInterface<WaitCase> {};

TEST_P(DemoHandWaitTest, ComesAfterTwoSecondsOnTheFirstLevelsAndAfterEightOnTheOthers) {
  OpenLevel(GetParam().level);
  EXPECT_FALSE(ComesWithin(GetParam().wait - 0.2)) << "not before its wait";
  EXPECT_TRUE(ComesWithin(0.4)) << "at its wait";
}

// Starter 1 and 3, Starter 4, and Junior 1.
INSTANTIATE_TEST_SUITE_P(Levels, DemoHandWaitTest,
                         testing::Values(WaitCase{0, DemoHand::kFirstLevelsWait},
                                         WaitCase{2, DemoHand::kFirstLevelsWait},
                                         WaitCase{3, DemoHand::kIdleWait},
                                         WaitCase{12, DemoHand::kIdleWait}),
                         [](const testing::TestParamInfo<WaitCase>& test) {
                           return "Level" + std::to_string(test.param.level);
                         });

TEST_F(DemoHandTest, AnyPressHidesItInItsFrameAndTheWaitStartsAgain) {
  OpenLevel(0);
  ASSERT_TRUE(ComesWithin(DemoHand::kFirstLevelsWait + 0.2));
  EXPECT_TRUE(TouchHides());
  EXPECT_FALSE(ComesWithin(DemoHand::kIdleWait - 0.3)) << "the wait begins at the touch";
  EXPECT_TRUE(ComesWithin(0.5));
  // A key hides it as well, and while it is held the wait does not begin.
  world().Input().KeyDown(engine::Key::A);
  Step();
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(ComesWithin(2.0 * DemoHand::kIdleWait)) << "a key held down";
  world().Input().KeyUp(engine::Key::A);
  EXPECT_FALSE(ComesWithin(DemoHand::kIdleWait - 0.3));
  EXPECT_TRUE(ComesWithin(0.5));
}

TEST_F(DemoHandTest, ComesAtMostThreeTimesALevel) {
  OpenLevel(0);
  ASSERT_TRUE(ComesWithin(DemoHand::kFirstLevelsWait + 0.2));
  // Left to play out once, then touched away twice.
  Step(Frames(DemoHand::kTapEnd) + 1);
  EXPECT_FALSE(Shown()) << "it plays once";
  // Untouched, it comes again 8 s after the level could be played.
  const double untilEight = DemoHand::kIdleWait - DemoHand::kFirstLevelsWait - DemoHand::kTapEnd;
  EXPECT_FALSE(ComesWithin(untilEight - 0.2));
  ASSERT_TRUE(ComesWithin(0.4));
  EXPECT_TRUE(TouchHides());
  ASSERT_TRUE(ComesWithin(DemoHand::kIdleWait + 0.2));
  EXPECT_TRUE(TouchHides());
  EXPECT_EQ(DemoHand::current->Showings(), DemoHand::kMaxShowings);
  EXPECT_FALSE(ComesWithin(3.0 * DemoHand::kIdleWait));
}

TEST_F(DemoHandTest, WaitsWhileThePopupIsUp) {
  OpenLevel(0);
  Tap("GameUI/Top/Pause");
  ASSERT_TRUE(GameUI::current->isShowingSettingsPopup);
  EXPECT_FALSE(ComesWithin(2.0 * DemoHand::kIdleWait));
  GameUI::current->HandleSettingsPopup(false);
  StepUntil([] { return GameUI::current->canInteract; });
  EXPECT_TRUE(ComesWithin(DemoHand::kIdleWait + 0.2));
}

TEST_F(DemoHandTest, ShowsTheSolversMoveAndMovesNoPiece) {
  OpenLevel(0);
  const game::Brackenfold& controller = *game::Brackenfold::current;
  const std::optional<game::PieceHint> hint = game::HintForBoard(controller);
  ASSERT_TRUE(hint);
  // Where every cell of every piece lies: it moves with a piece and with its turn.
  const auto cells = [&] {
    std::vector<engine::Vector3> all;
    for (const auto& piece : controller.pieceHandler->gridPieces) {
      for (const auto& part : piece->partList) all.push_back(part->GetTransform().Position());
    }
    return all;
  };
  const std::vector<engine::Vector3> before = cells();

  ASSERT_TRUE(ComesWithin(DemoHand::kFirstLevelsWait + 0.2));
  const DemoHand& demo = *DemoHand::current;
  EXPECT_EQ(demo.Piece(), hint->piece);
  EXPECT_EQ(demo.Tiles(), std::vector<int>(hint->tiles.begin(), hint->tiles.end()));
  std::vector<DemoHand::Phase> phases;
  while (Shown()) {
    if (phases.empty() || phases.back() != demo.CurrentPhase())
      phases.push_back(demo.CurrentPhase());
    Step();
  }
  EXPECT_EQ(phases, (std::vector<DemoHand::Phase>{DemoHand::Phase::Press, DemoHand::Phase::Drag,
                                                  DemoHand::Phase::Lift, DemoHand::Phase::Tap}));
  EXPECT_EQ(cells(), before);
  EXPECT_EQ(GameUI::current->amountOfMoves, 0);
}

}  // namespace
