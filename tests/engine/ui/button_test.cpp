/*
 * Drives two buttons with simulated fingers, mouse and keys and checks their state, their tint and
 * how often they click. Input is queued on the world's input system and takes effect at the next
 * Step, so each test feeds input, steps and then looks. Clicks arrive through subscriptions that
 * raise a counter per button, which shows both a missing click and a doubled one. The keyboard
 * test also asks the event system which button is selected.
 */
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"

#include "tests/engine/ui/ui_test_support.h"

namespace {

using engine::SelectionState;
using engine::Vector2;

// Two buttons side by side on one canvas; each counts its clicks.
class ButtonTest : public ui_tests::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    engine::GameObject& root = engine::CreateCanvas(world(), "Menu").Owner();
    play = &ButtonAt(root, "Play", {200, 160}, {-300, 0});
    quit = &ButtonAt(root, "Quit", {200, 160}, {300, 0});
    playClicks = play->onClick.Subscribe([this] { ++playCount; });
    quitClicks = quit->onClick.Subscribe([this] { ++quitCount; });
    // Each state has a colour of its own, so the tint alone tells which state is shown.
    engine::ColorBlock colors;
    colors.normal = {1, 1, 1, 1};
    colors.highlighted = {0.9f, 0.9f, 0.9f, 1};
    colors.pressed = {0.5f, 0.5f, 0.5f, 1};
    colors.selected = {0.8f, 0.8f, 1, 1};
    colors.disabled = {0.3f, 0.3f, 0.3f, 0.5f};
    play->SetColors(colors);
    // One frame before any input, so that a test starts from buttons that have been through an
    // update.
    Step();
  }
  [[nodiscard]] engine::Color PlayTint() const {
    return play->GetComponent<engine::Image>()->Tint();
  }
  engine::InputSystem& input() { return world().Input(); }

  engine::Button* play = nullptr;
  engine::Button* quit = nullptr;
  int playCount = 0;
  int quitCount = 0;
  // Kept as members so that the subscriptions last as long as the test; they are declared after
  // the counters and so are destroyed before them.
  engine::ScopedConnection playClicks;
  engine::ScopedConnection quitClicks;
};

TEST_F(ButtonTest, AFingerPressesTintsAndClicksOnce) {
  const Vector2 at = CentreOf(*play);
  input().TouchDown(0, at);
  Step();
  EXPECT_EQ(play->State(), SelectionState::Pressed);
  EXPECT_EQ(PlayTint(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(playCount, 0) << "a click waits for the release";
  input().TouchUp(0);
  Step();
  EXPECT_EQ(playCount, 1);
  EXPECT_EQ(play->State(), SelectionState::Normal) << "a lifted finger hovers nothing";
  // Some idle frames, to catch a click that comes late or twice.
  Step(3);
  EXPECT_EQ(playCount, 1);
  EXPECT_EQ(quitCount, 0);
}

// With and without touch simulation: with it, the left button also drives a
// touch, and that touch must not click a second time.
TEST_F(ButtonTest, TheMouseHighlightsPressesAndClicksOnceWithOrWithoutTouchSimulation) {
  for (const bool simulation : {false, true}) {
    SCOPED_TRACE(simulation ? "touch simulation" : "plain mouse");
    // Both passes use the same buttons. The count is reset here, and the pass ends with the mouse
    // moved away, so the second starts from Normal as well.
    playCount = 0;
    input().SetTouchSimulation(simulation);
    input().MouseMove(CentreOf(*play));
    Step();
    EXPECT_EQ(play->State(), SelectionState::Highlighted);
    EXPECT_EQ(PlayTint(), (engine::Color{0.9f, 0.9f, 0.9f, 1}));
    input().MouseDown(engine::MouseButton::Left);
    Step();
    EXPECT_EQ(play->State(), SelectionState::Pressed);
    input().MouseUp(engine::MouseButton::Left);
    Step(3);
    EXPECT_EQ(playCount, 1);
    // Unlike a lifted finger, the mouse is still over the button after the release.
    EXPECT_EQ(play->State(), SelectionState::Highlighted);
    input().MouseMove({960, 900});
    Step();
    EXPECT_EQ(play->State(), SelectionState::Normal);
  }
}

TEST_F(ButtonTest, NoClickWithoutAPressAndReleaseOnTheSameButton) {
  struct Case {
    const char* name;
    Vector2 down;
    Vector2 up;
  };
  const Case cases[] = {
      {"pressed on Play, released on Quit", CentreOf(*play), CentreOf(*quit)},
      {"pressed beside, released on Play", {960, 900}, CentreOf(*play)},
      {"pressed on Play, released beside", CentreOf(*play), {960, 900}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    input().TouchDown(0, c.down);
    Step();
    // TouchUp takes no position, so the finger is first moved to where it is to be lifted, in a
    // frame of its own.
    input().TouchMove(0, c.up);
    Step();
    input().TouchUp(0);
    Step();
    EXPECT_EQ(playCount, 0);
    EXPECT_EQ(quitCount, 0);
    EXPECT_EQ(play->State(), SelectionState::Normal);
  }
}

TEST_F(ButtonTest, AButtonTurnedOffShowsDisabledAndIgnoresPresses) {
  for (const bool byGroup : {false, true}) {
    SCOPED_TRACE(byGroup ? "by its canvas group" : "by its own flag");
    auto* group = play->Owner().Parent()->GetComponent<engine::CanvasGroup>();
    if (byGroup) {
      // The group is added on the second pass, after the button's own flag has been tried alone.
      if (!group) group = &play->Owner().Parent()->AddComponent<engine::CanvasGroup>();
      // The first pass left the button's own flag off. It is turned on again so that the group
      // alone must disable the button.
      play->SetInteractable(true);
      group->SetInteractable(false);
    } else {
      play->SetInteractable(false);
    }
    Step();
    EXPECT_EQ(play->State(), SelectionState::Disabled);
    EXPECT_EQ(PlayTint(), (engine::Color{0.3f, 0.3f, 0.3f, 0.5f}));
    input().TouchDown(0, CentreOf(*play));
    Step();
    input().TouchUp(0);
    Step();
    // A direct call has to be refused as well, not just a touch.
    play->Press();
    EXPECT_EQ(playCount, 0);
  }
}

TEST_F(ButtonTest, ArrowsMoveTheSelectionAlongItsLinksAndEnterOrSpacePressesIt) {
  engine::GameObject& root = *play->Owner().Parent();
  engine::Button& help = ButtonAt(root, "Help", {200, 160}, {0, -300});
  engine::Button& off = ButtonAt(root, "Off", {200, 160}, {0, 300});
  off.SetInteractable(false);
  // Links left out lead nowhere. Up from Play meets Off, which cannot be selected, so the move
  // goes on along Off's own up link and ends at Quit.
  play->SetNavigation({.up = &off, .down = &help, .right = quit});
  quit->SetNavigation({.left = play});
  off.SetNavigation({.up = quit});
  help.SetNavigation({});
  int helpCount = 0;
  engine::ScopedConnection helpClicks = help.onClick.Subscribe([&] { ++helpCount; });
  engine::EventSystem& events = engine::EventSystem::Of(world());

  // Press and release fall in separate frames, so each tap is a new press of the key.
  auto tap = [&](engine::Key key) {
    input().KeyDown(key);
    Step();
    input().KeyUp(key);
    Step();
  };
  tap(engine::Key::RightArrow);
  EXPECT_EQ(events.Selected(), play) << "the first arrow selects the first button";
  EXPECT_EQ(play->State(), SelectionState::Selected);
  EXPECT_EQ(PlayTint(), (engine::Color{0.8f, 0.8f, 1, 1}));
  tap(engine::Key::RightArrow);
  EXPECT_EQ(events.Selected(), quit);
  EXPECT_EQ(play->State(), SelectionState::Normal);
  tap(engine::Key::Enter);
  EXPECT_EQ(quitCount, 1);
  tap(engine::Key::Space);
  EXPECT_EQ(quitCount, 2);
  // Left goes from Quit back to Play, so that the following Up starts from Play and has to pass
  // Off.
  tap(engine::Key::LeftArrow);
  tap(engine::Key::UpArrow);
  EXPECT_EQ(events.Selected(), quit) << "past the button that is off, along its own link";
  tap(engine::Key::LeftArrow);
  tap(engine::Key::DownArrow);
  EXPECT_EQ(events.Selected(), &help);
  tap(engine::Key::DownArrow);
  EXPECT_EQ(events.Selected(), &help) << "no link: the selection stays";
  tap(engine::Key::Enter);
  EXPECT_EQ(helpCount, 1);
  // Play was selected several times on the way, and being selected is not a click.
  EXPECT_EQ(playCount, 0);

  // A game that plays by these keys holds them: the selection neither moves nor presses.
  events.HoldKeyboard(true);
  tap(engine::Key::UpArrow);
  tap(engine::Key::Enter);
  EXPECT_EQ(events.Selected(), &help);
  EXPECT_EQ(helpCount, 1);
  events.HoldKeyboard(false);
  // The selection outlived the hold, so Enter presses Help again without another arrow.
  tap(engine::Key::Enter);
  EXPECT_EQ(helpCount, 2);
}

}  // namespace
