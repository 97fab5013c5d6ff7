/*
 * Drives a BrackenfoldInputHandler with simulated mouse and touch input and checks which of its
 * four events come out. The fixture subscribes to all four and counts them, so a test sends a
 * press or a release, steps the world to have it delivered, and compares one tally. On the way the
 * input meets the gates under test: the two action maps, the flags of the interface, and
 * DisableControls. The handler is silent until a test calls OnEnable, so the order of that call
 * and the input matters.
 */
#include "game/puzzle/brackenfold_input_handler.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/platform/paths.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

#include "game/puzzle/interaction_gate.h"
#include "tests/support/fake_interaction_gate.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_assets.h"
#include "tests/support/world_fixture.h"

namespace {

using game::InputTypes;

using testing_support::FakeGameUI;

// One tally of the four events, compared as a whole so that a test also fails on an event it did
// not expect. The values run click performed, click cancel, tap performed, tap cancel: {0, 0, 1,
// 0} is one tap that has not been released.
struct Counts {
  int clickPerformed = 0;
  int clickCancel = 0;
  int tapPerformed = 0;
  int tapCancel = 0;
  bool operator==(const Counts&) const = default;
};

// Has to stay in the namespace of Counts, where gtest finds it through the argument's type; a
// failed comparison then reads "{click 0/0, tap 1/0}" instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Counts& c) {
  return out << "{click " << c.clickPerformed << "/" << c.clickCancel << ", tap " << c.tapPerformed
             << "/" << c.tapCancel << "}";
}

class BrackenfoldInputHandlerTest : public testing_support::WorldFixture {
 protected:
  BrackenfoldInputHandlerTest() {
    OpenEmptyScene();
    connections.emplace_back(
        handler.ClickPerformedEvent.Subscribe([this] { ++counts.clickPerformed; }));
    connections.emplace_back(handler.ClickCancelEvent.Subscribe([this] { ++counts.clickCancel; }));
    connections.emplace_back(
        handler.TapPerformedEvent.Subscribe([this] { ++counts.tapPerformed; }));
    connections.emplace_back(handler.TapCancelEvent.Subscribe([this] { ++counts.tapCancel; }));
  }
  // The current gate is static, so a fake interface left there would reach into the next test.
  ~BrackenfoldInputHandlerTest() override { game::InteractionGate::ClearCurrent(); }

  engine::InputSystem& Input() { return world().Input(); }
  void TouchDown() {
    Input().TouchDown(0, {100, 100});
    Step();
  }
  void TouchUp() {
    Input().TouchUp(0);
    Step();
  }
  // Press and release are stepped separately, so the input system sees them in two different
  // frames.
  void Click() {
    Input().MouseMove({100, 100});
    Input().MouseDown(engine::MouseButton::Left);
    Step();
    Input().MouseUp(engine::MouseButton::Left);
    Step();
  }
  FakeGameUI& MakeGameUI() { return world().CreateObject("GameUI").AddComponent<FakeGameUI>(); }

  game::BrackenfoldInputHandler handler;
  Counts counts;
  // Declared last and so destroyed first: the subscriptions end while the handler and the counts
  // they write to still exist.
  std::vector<engine::ScopedConnection> connections;
};

TEST_F(BrackenfoldInputHandlerTest, ATouchDownRaisesTapPerformedOnceAndTheTouchUpTapCancelOnce) {
  EXPECT_EQ(handler.inputType, InputTypes::Mouse);
  handler.OnEnable();
  TouchDown();
  // Three more frames with the finger held down must not raise the event again.
  Step(3);
  EXPECT_EQ(counts, (Counts{0, 0, 1, 0}));
  EXPECT_EQ(handler.inputType, InputTypes::Touch);
  TouchUp();
  Step();
  EXPECT_EQ(counts, (Counts{0, 0, 1, 1}));
  EXPECT_EQ(handler.inputType, InputTypes::Touch);
}

TEST_F(BrackenfoldInputHandlerTest, AMouseClickRaisesNothingWhileGameInputIsOn) {
  handler.OnEnable();
  // The pointer map is switched on by hand so that EnableControls has something to undo; it must
  // leave the touch map alone on, which is why the click finds no listener.
  handler.gameInput->BrackenfoldPC().Enable();
  handler.EnableControls();
  Click();
  EXPECT_EQ(counts, Counts{});
  EXPECT_EQ(handler.inputType, InputTypes::Mouse);
  EXPECT_FALSE(handler.gameInput->BrackenfoldPC().Enabled());
  EXPECT_TRUE(handler.gameInput->BrackenfoldTouch().Enabled());
}

TEST_F(BrackenfoldInputHandlerTest, WithTouchSimulationAMouseClickArrivesAsATap) {
  Input().SetTouchSimulation(true);
  handler.OnEnable();
  Click();
  EXPECT_EQ(counts, (Counts{0, 0, 1, 1}));
  EXPECT_EQ(handler.inputType, InputTypes::Touch);
}

TEST_F(BrackenfoldInputHandlerTest, TheClickEventsFollowThePointerMapWhenItIsOn) {
  handler.OnEnable();
  // Starts from Touch, so the Mouse seen at the end can only come from the click and not from the
  // initial value.
  handler.inputType = InputTypes::Touch;
  handler.gameInput->BrackenfoldPC().Enable();
  Click();
  EXPECT_EQ(counts, (Counts{1, 1, 0, 0}));
  EXPECT_EQ(handler.inputType, InputTypes::Mouse);
}

TEST_F(BrackenfoldInputHandlerTest, NothingPassesWhileTheInterfaceHoldsInputBack) {
  handler.OnEnable();
  FakeGameUI& ui = MakeGameUI();
  // These are three of the four combinations; the fourth, no popup and interaction allowed, is the
  // one that lets input pass and is used further down.
  for (const auto& [popup, canInteract] :
       {std::pair{true, true}, std::pair{false, false}, std::pair{true, false}}) {
    ui.isShowingSettingsPopup = popup;
    ui.canInteract = canInteract;
    TouchDown();
    TouchUp();
    EXPECT_EQ(counts, Counts{}) << "popup " << popup << ", canInteract " << canInteract;
  }
  EXPECT_EQ(handler.inputType, InputTypes::Mouse);

  // A release swallowed by the popup is gone; the next press and release pass.
  ui.isShowingSettingsPopup = false;
  ui.canInteract = true;
  TouchDown();
  ui.isShowingSettingsPopup = true;
  TouchUp();
  EXPECT_EQ(counts, (Counts{0, 0, 1, 0}));
  ui.isShowingSettingsPopup = false;
  TouchDown();
  TouchUp();
  EXPECT_EQ(counts, (Counts{0, 0, 2, 1}));
}

TEST_F(BrackenfoldInputHandlerTest, AnInterfaceThatIsGoneHoldsNothingBack) {
  handler.OnEnable();
  FakeGameUI& ui = MakeGameUI();
  ui.canInteract = false;
  // The fake still forbids interaction when it is destroyed, so the tap that passes shows the
  // handler no longer asks it. The reference must not be used from here on.
  world().Destroy(ui.Owner());
  Step();
  TouchDown();
  EXPECT_EQ(counts, (Counts{0, 0, 1, 0}));
}

TEST_F(BrackenfoldInputHandlerTest, AfterDisableControlsNothingPassesUntilEnableControls) {
  handler.OnEnable();
  TouchDown();
  handler.DisableControls();
  TouchUp();
  TouchDown();
  TouchUp();
  Click();
  EXPECT_EQ(counts, (Counts{0, 0, 1, 0}))
      << "switching off drops the release of a press in progress";

  handler.EnableControls();
  TouchDown();
  TouchUp();
  EXPECT_EQ(counts, (Counts{0, 0, 2, 1}));

  handler.OnDisable();
  TouchDown();
  EXPECT_EQ(counts, (Counts{0, 0, 2, 1}));
}

TEST_F(BrackenfoldInputHandlerTest, EnablingTwiceMakesOneDefinitionInstance) {
  handler.OnEnable();
  const game::BrackenfoldInput* first = handler.gameInput.get();
  ASSERT_NE(first, nullptr);
  handler.OnEnable();
  // The same pointer shows the second OnEnable kept the definition, and one tap for one touch
  // shows it did not register again.
  EXPECT_EQ(handler.gameInput.get(), first);
  TouchDown();
  EXPECT_EQ(counts.tapPerformed, 1) << "the handler is registered once";
}

TEST_F(BrackenfoldInputHandlerTest, ADefinitionThatLostOnlyClickStillLetsTouchPlay) {
  // The shipped text has to be read before the TempAssets below exists, because that one puts the
  // assets path on a folder of the test's own.
  std::ifstream in(engine::Paths::AssetsPath() / game::BrackenfoldInput::kAssetFile);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  testing_support::TempAssets assets;
  const std::size_t click = text.find("\"name\": \"Click\"");
  ASSERT_NE(click, std::string::npos);
  // The pattern is 15 characters long with its quotes, colon and space, and so is the replacement.
  text.replace(click, 15, "\"name\": \"Press\"");
  std::filesystem::create_directories(assets.Root() / "input");
  std::ofstream(assets.Root() / game::BrackenfoldInput::kAssetFile) << text;

  testing_support::LogCapture log;
  handler.OnEnable();
  ASSERT_NE(handler.gameInput, nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  TouchDown();
  TouchUp();
  EXPECT_EQ(counts, (Counts{0, 0, 1, 1}));
}

TEST(BrackenfoldInputHandlerSharedTest, IsOneInstanceMadeReadyOnFirstUse) {
  engine::InputSystem input;
  game::BrackenfoldInputHandler& shared = *game::BrackenfoldInputHandler::Shared();
  EXPECT_EQ(&shared, game::BrackenfoldInputHandler::Shared().get());
  // OnEnable is not called here: the first call to Shared has to create the definition and switch
  // the touch map on by itself.
  ASSERT_NE(shared.gameInput, nullptr);
  EXPECT_TRUE(shared.gameInput->BrackenfoldTouch().Enabled());
}

}  // namespace
