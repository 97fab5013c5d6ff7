// The hand pointer over the title's buttons, with its own picture, and the arrow
// everywhere else.

#include "game/ui/hand_pointers.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_system.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_cursor.h"
#include "engine/ui/widget_paths.h"

#include "tests/game/ui/title_fixture.h"

namespace {

using engine::PointerCursor;

// The pointer's picture is static state that outlives a test, so it is set to the arrow on both
// sides of each one.
class HandPointersTest : public title_test::TitleScreenTest {
 protected:
  void SetUp() override {
    PointerCursor::SetArrow();
    // The hand's picture is in by the frame after it was asked for.
    world().Assets().SetWaitForReads(true);
    TitleScreenTest::SetUp();
    WaitUntilInteractive();
  }
  void TearDown() override {
    // The title is taken down first and the arrow set after it, so whatever the teardown does to
    // the pointer does not reach the next test.
    TitleScreenTest::TearDown();
    PointerCursor::SetArrow();
  }
  // A failed assertion here leaves only this helper, not the test, so the tests check the pointer
  // themselves right after hovering.
  void HoverOver(const std::string& path) {
    const engine::WidgetInfo* widget = Visible("Titlescreen/" + path);
    ASSERT_NE(widget, nullptr) << path;
    MoveTo(widget->screenRect.Center());
  }
  void MoveTo(engine::Vector2 at) {
    // The move is only input; the frame after it lets the widgets see where the pointer now is.
    world().Input().MouseMove(at);
    Step();
  }
};

TEST_F(HandPointersTest, EveryButtonOfTheTitleCarriesTheHand) {
  std::vector<engine::Button*> buttons;
  // From Play the two parents are Menu and then Titlescreen, so the search covers the whole title,
  // hidden panels included.
  engine::FindWidget(world(), "Titlescreen/Menu/Play")
      ->Parent()
      ->Parent()
      ->CollectComponentsInChildren(buttons, true);
  ASSERT_GT(buttons.size(), 50u);
  for (const engine::Button* button : buttons)
    EXPECT_NE(button->GetComponent<game::CustomCursor>(), nullptr) << button->Owner().Name();
}

TEST_F(HandPointersTest, HoveringAButtonShowsTheDrawnHandAndLeavingItTheArrow) {
  HoverOver("Menu/Settings");
  ASSERT_FALSE(PointerCursor::IsArrow());
  const auto& hand = PointerCursor::Current();
  EXPECT_NE(hand.picture, PointerCursor::Hand()) << "the streamed picture, not the painted one";
  EXPECT_EQ(hand.picture->width, 32);
  EXPECT_EQ(hand.hotSpot, game::HandPointers::kHotSpot);
  MoveTo({5.0f, 360.0f});
  EXPECT_TRUE(PointerCursor::IsArrow()) << "over the sky";
}

TEST_F(HandPointersTest, AButtonTurnedOffUnderThePointerGivesTheArrowBack) {
  HoverOver("Menu/Play");
  ASSERT_FALSE(PointerCursor::IsArrow());
  // The mouse stays still from here on, so the pointer has to follow the button's state and not
  // wait for a move.
  Button("Menu/Play").SetInteractable(false);
  Step();
  EXPECT_TRUE(PointerCursor::IsArrow());
  Button("Menu/Play").SetInteractable(true);
  Step();
  EXPECT_FALSE(PointerCursor::IsArrow()) << "still under the pointer";

  HoverOver("Menu/Settings");
  ASSERT_FALSE(PointerCursor::IsArrow());
  engine::FindWidget(world(), "Titlescreen/Menu/Settings")->SetActive(false);
  // No frame is stepped in between: hiding the button must give the arrow back at once.
  EXPECT_TRUE(PointerCursor::IsArrow());
}

TEST_F(HandPointersTest, APanelClosingUnderThePointerGivesTheArrowBack) {
  HoverOver("Menu/Settings");
  ASSERT_TRUE(Tap("Menu/Settings"));
  // The panel being open is not enough, since the title may still refuse input during the change.
  StepUntil([&] { return OpenPanel() == "Settings" && Title().canInteract; });
  // The tap's finger lifted; the mouse rests where Settings was, over the panel.
  MoveTo(Visible("Titlescreen/Settings/Title")->screenRect.Center());
  EXPECT_TRUE(PointerCursor::IsArrow());
}

}  // namespace
