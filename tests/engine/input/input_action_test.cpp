/*
 * Drives actions with simulated keys, mouse and touches and checks which phases they announce. A
 * test builds a one-action asset with Definition, attaches a Listener, enables the asset, queues
 * device events and calls Update, which is when notifications go out. Enabling takes no input
 * system as an argument: the map joins the current one, so a system has to exist first. Device
 * state carries over between updates, so the order of presses, Enable and Update decides what is
 * heard.
 */
#include "engine/input/input_action.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input_action_asset.h"
#include "engine/input/input_system.h"

#include "tests/support/log_capture.h"

namespace {

using engine::InputAction;
using engine::InputActionPhase;
using engine::Key;
using engine::MouseButton;
using engine::Vector2;

// Short names keep the expected phase lists on one line.
constexpr InputActionPhase kStarted = InputActionPhase::Started;
constexpr InputActionPhase kPerformed = InputActionPhase::Performed;
constexpr InputActionPhase kCancelled = InputActionPhase::Cancelled;

// One action of the given type bound to the given paths, in a map "M".
std::unique_ptr<engine::InputActionAsset> Definition(const std::string& type,
                                                     const std::vector<std::string>& paths,
                                                     bool initialStateCheck = false,
                                                     const std::vector<std::string>& groups = {}) {
  std::string bindings;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (i) bindings += ",";
    bindings.append(R"({"path": ")").append(paths[i]).append(R"(", "action": "A", "groups": ")");
    // The groups list may be shorter than the paths; a path without an entry gets an empty group.
    // With the default empty list no binding has one.
    bindings.append(i < groups.size() ? groups[i] : "").append("\"}");
  }
  std::string text = R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": ")";
  text.append(type)
      .append(R"(", "initialStateCheck": )")
      .append(initialStateCheck ? "true" : "false");
  text.append(R"(}], "bindings": [)").append(bindings).append("]}]}");
  auto loaded = engine::InputActionAsset::FromJson(text);
  // ASSERT cannot be used here, as it needs a function returning void. A failed load therefore
  // goes on and returns a null pointer.
  EXPECT_TRUE(loaded.asset) << loaded.error;
  // A member of a local is not moved implicitly on return, and a unique_ptr cannot be copied, so
  // the move must be written out.
  return std::move(loaded.asset);
}

// Everything an action says, in order.
struct Heard {
  InputActionPhase phase;
  engine::InputControlValue value;
};

// Its callbacks capture this and the action by reference, so a listener must stay where it was
// built. Tests declare it after the asset, which makes it go first at the end of the scope.
class Listener {
 public:
  explicit Listener(InputAction& action) {
    // The same callback serves all three notifications, and the phase is read from the context.
    // This also checks that each notification reports its own phase.
    for (InputAction::Notification* n :
         {&action.Started(), &action.Performed(), &action.Cancelled()}) {
      connections_.emplace_back(
          n->Subscribe([this, &action](const InputAction::CallbackContext& c) {
            EXPECT_EQ(c.action, &action);
            heard.push_back({c.phase, c.value});
          }));
    }
  }
  // Empties the record, so each check covers only what was heard since the previous one. Tests
  // that also look at values must read heard before calling this.
  [[nodiscard]] std::vector<InputActionPhase> TakePhases() {
    std::vector<InputActionPhase> phases;
    for (const Heard& h : heard) phases.push_back(h.phase);
    heard.clear();
    return phases;
  }

  std::vector<Heard> heard;

 private:
  // Declared after heard and so destroyed before it: the connections go before the vector their
  // callbacks write to.
  std::vector<engine::ScopedConnection> connections_;
};

using Phases = std::vector<InputActionPhase>;

// GoogleTest builds a new fixture for each test, so no held key leaks into the next one. The input
// system outlives the assets and listeners local to a test body.
class InputActionTest : public ::testing::Test {
 protected:
  engine::InputSystem input;
};

TEST_F(InputActionTest, AButtonStartsAndPerformsOnThePressAndCancelsOnTheRelease) {
  auto asset = Definition("Button", {"<Keyboard>/space"});
  InputAction& action = *asset->FindAction("A");
  Listener listener(action);
  asset->Enable();
  EXPECT_EQ(action.Phase(), InputActionPhase::Waiting);

  input.KeyDown(Key::Space);
  input.Update();
  ASSERT_EQ(listener.heard.size(), 2u);
  // Entry 1 is the Performed notification; a button reports 1 when pressed and 0 when released.
  EXPECT_EQ(listener.heard[1].value.value, 1.0f);
  EXPECT_EQ(listener.TakePhases(), (Phases{kStarted, kPerformed}));
  EXPECT_EQ(action.Phase(), InputActionPhase::Performed);

  input.Update();
  EXPECT_TRUE(listener.heard.empty()) << "holding says nothing more";

  input.KeyUp(Key::Space);
  input.Update();
  ASSERT_EQ(listener.heard.size(), 1u);
  EXPECT_EQ(listener.heard[0].value.value, 0.0f);
  EXPECT_EQ(listener.TakePhases(), (Phases{kCancelled}));
  EXPECT_EQ(action.Phase(), InputActionPhase::Waiting);
}

TEST_F(InputActionTest, PressesShorterThanAFrameAreHeardInFull) {
  auto asset = Definition("Button", {"<Mouse>/leftButton"});
  Listener click(*asset->FindAction("A"));
  auto touchAsset = Definition("Button", {"<Touchscreen>/Press"});
  Listener tap(*touchAsset->FindAction("A"));
  asset->Enable();
  touchAsset->Enable();

  input.MouseDown(MouseButton::Left);
  input.MouseUp(MouseButton::Left);
  input.TouchDown(0, {5, 5});
  input.TouchUp(0);
  // Both presses begin and end before this update. The mouse click delivers all three phases at
  // once, while the touch holds back its cancel until the next update, so code waiting for a tap's
  // end sees it one frame later.
  input.Update();
  EXPECT_EQ(click.TakePhases(), (Phases{kStarted, kPerformed, kCancelled}));
  EXPECT_EQ(tap.TakePhases(), (Phases{kStarted, kPerformed}));
  input.Update();
  EXPECT_EQ(tap.TakePhases(), (Phases{kCancelled}));
}

TEST_F(InputActionTest, NothingIsHeardWhileDisabledAndDisablingDropsAPressSilently) {
  auto asset = Definition("Button", {"<Keyboard>/leftArrow"});
  engine::InputActionMap& map = asset->MapAt(0);
  Listener listener(*asset->FindAction("A"));

  input.KeyDown(Key::LeftArrow);
  input.Update();
  // The key is already down and this action has no initial state check, so neither the hold nor
  // its release is announced. Only a new press counts.
  map.Enable();
  input.Update();
  input.KeyUp(Key::LeftArrow);
  input.Update();
  EXPECT_TRUE(listener.heard.empty()) << "a key held when enabled must let go first";

  input.KeyDown(Key::LeftArrow);
  input.Update();
  EXPECT_EQ(listener.TakePhases(), (Phases{kStarted, kPerformed}));
  // Disabling sends no Cancelled, so a receiver that tracks a press by its phases has to clear its
  // own state when it disables the map.
  map.Disable();
  EXPECT_FALSE(map.Enabled());
  input.KeyUp(Key::LeftArrow);
  input.Update();
  input.KeyDown(Key::LeftArrow);
  input.Update();
  EXPECT_TRUE(listener.heard.empty());

  // Enabling twice keeps one subscription to the input system and its state.
  map.Enable();
  map.Enable();
  // The key is still down from before the map was enabled, so the release comes first to make the
  // next press count. A second subscription could announce the press twice; exactly one pair is
  // expected.
  input.KeyUp(Key::LeftArrow);
  input.KeyDown(Key::LeftArrow);
  input.Update();
  EXPECT_EQ(listener.TakePhases(), (Phases{kStarted, kPerformed}));
}

TEST_F(InputActionTest, AnInitialStateCheckHearsAControlAlreadyHeld) {
  // The opposite of the held-key case without this flag: the first update after enabling treats
  // the key as newly pressed.
  auto asset = Definition("Button", {"<Keyboard>/a"}, /*initialStateCheck=*/true);
  Listener listener(*asset->FindAction("A"));
  input.KeyDown(Key::A);
  input.Update();
  asset->Enable();
  EXPECT_TRUE(listener.heard.empty()) << "notifications come from the frame update only";
  input.Update();
  EXPECT_EQ(listener.TakePhases(), (Phases{kStarted, kPerformed}));
}

TEST_F(InputActionTest, AValueActionFollowsThePrimaryTouch) {
  auto asset = Definition("Value", {"<Pointer>/primaryTouch"}, true);
  Listener listener(*asset->FindAction("A"));
  asset->Enable();
  input.TouchDown(0, {10, 20});
  input.Update();
  input.Update();
  input.TouchMove(0, {15, 20});
  input.Update();
  input.TouchUp(0);
  input.Update();
  // The touch at (10, 20) gives Started and Performed, the update without movement gives nothing,
  // and the move gives Performed at (15, 20). Cancelled repeats that last position instead of
  // zero, so a receiver can still tell where the touch ended.
  const std::vector<std::pair<InputActionPhase, Vector2>> expected = {
      {kStarted, {10, 20}}, {kPerformed, {10, 20}}, {kPerformed, {15, 20}}, {kCancelled, {15, 20}}};
  ASSERT_EQ(listener.heard.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(listener.heard[i].phase, expected[i].first) << i;
    EXPECT_EQ(listener.heard[i].value.vector, expected[i].second) << i;
  }
}

TEST_F(InputActionTest, APassThroughActionPerformsOnEveryChange) {
  auto asset = Definition("PassThrough", {"<Mouse>/position"});
  Listener listener(*asset->FindAction("A"));
  asset->Enable();
  input.MouseMove({1, 1});
  input.MouseMove({2, 1});
  // Two moves within one frame are announced separately, with no Started or Cancelled around them.
  // The following update has no change and adds nothing.
  input.Update();
  input.Update();
  EXPECT_EQ(listener.TakePhases(), (Phases{kPerformed, kPerformed}));
}

TEST_F(InputActionTest, APointerPressIsTheMouseButtonOrATouch) {
  auto asset = Definition("Button", {"<Pointer>/press"});
  Listener listener(*asset->FindAction("A"));
  asset->Enable();
  input.MouseDown(MouseButton::Left);
  input.Update();
  input.MouseUp(MouseButton::Left);
  input.Update();
  // Finger number 1 is used with no finger 0 down, so a press does not depend on a particular
  // finger. It is not released, hence the list ends without a cancel.
  input.TouchDown(1, {3, 3});
  input.Update();
  EXPECT_EQ(listener.TakePhases(),
            (Phases{kStarted, kPerformed, kCancelled, kStarted, kPerformed}));
}

TEST_F(InputActionTest, AReceiverMayDisableOrDestroyTheDefinitionWhileItIsTold) {
  auto asset = Definition("Button", {"<Keyboard>/space"});
  InputAction& action = *asset->FindAction("A");
  Listener listener(action);
  // Runs in the middle of a press, between Started and Performed. Once the action is disabled, the
  // rest of that press is dropped, cancel included.
  engine::ScopedConnection stop =
      action.Started().Subscribe([&](const auto&) { asset->Disable(); });
  asset->Enable();
  input.KeyDown(Key::Space);
  input.Update();
  EXPECT_EQ(listener.TakePhases(), (Phases{kStarted}));
  // Without this, the asset would disable itself again on the next Started and the last check
  // would find no Performed.
  stop.Disconnect();

  // The definition dies inside its own notification; the frame goes on without it.
  auto second = Definition("Button", {"<Keyboard>/space"});
  // This connection outlives the action it was made on, since the asset is gone by the end of the
  // update. Destroying it must therefore work when its source no longer exists.
  engine::ScopedConnection destroy =
      second->FindAction("A")->Started().Subscribe([&](const auto&) { second.reset(); });
  second->Enable();
  asset->Enable();
  input.KeyUp(Key::Space);
  input.KeyDown(Key::Space);
  input.Update();
  EXPECT_FALSE(second);
  EXPECT_EQ(listener.TakePhases(), (Phases{kStarted, kPerformed}));
}

TEST_F(InputActionTest, AMapOutlivingItsInputSystemJoinsTheCurrentOneWhenEnabledAgain) {
  auto asset = Definition("Button", {"<Keyboard>/space"});
  Listener listener(*asset->FindAction("A"));
  {
    // The fixture's system also exists, but the newest one is current, so the map joins this one
    // until the block ends.
    engine::InputSystem shortLived;
    asset->Enable();
    shortLived.KeyDown(Key::Space);
    shortLived.Update();
    EXPECT_EQ(listener.TakePhases(), (Phases{kStarted, kPerformed}));
  }
  // Still marked enabled, but listening to nothing until enabled again.
  input.KeyDown(Key::Space);
  input.Update();
  EXPECT_TRUE(listener.heard.empty());
  // Enabling again is needed even though the map counts as enabled; this joins it to the fixture's
  // system. Space is already held there, so it has to be released before a press is heard.
  asset->Enable();
  input.KeyUp(Key::Space);
  input.Update();
  EXPECT_TRUE(listener.heard.empty()) << "the key was held when it joined";
  input.KeyDown(Key::Space);
  input.Update();
  EXPECT_EQ(listener.TakePhases(), (Phases{kStarted, kPerformed}));
}

// Uses TEST and not the fixture, because the fixture would create the very input system whose
// absence is checked.
TEST(InputActionWithoutSystemTest, EnablingWithNoInputSystemIsLogged) {
  testing_support::LogCapture log;
  auto asset = Definition("Button", {"<Keyboard>/space"});
  asset->Enable();
  EXPECT_TRUE(log.Contains("no input system"));
}

TEST_F(InputActionTest, TheBindingMaskAndDeviceListNarrowTheControlsInEffect) {
  auto asset = Definition("Button", {"<Keyboard>/a", "<Mouse>/rightButton"}, false,
                          {"Desktop", "Chromebook"});
  Listener listener(*asset->FindAction("A"));
  asset->Enable();
  engine::InputBinding mask;
  mask.groups = "Chromebook";
  // Set while the asset is enabled and in force at the next update without enabling again. The A
  // key belongs to the "Desktop" group and goes silent, while the right mouse button in
  // "Chromebook" still works.
  asset->SetBindingMask(mask);
  input.KeyDown(Key::A);
  input.Update();
  EXPECT_TRUE(listener.heard.empty());
  input.MouseDown(MouseButton::Right);
  input.Update();
  EXPECT_EQ(listener.TakePhases(), (Phases{kStarted, kPerformed}));

  // The mask is cleared first: combined with a keyboard-only device list it would leave no
  // control, since the only binding it admits is on the mouse.
  asset->SetBindingMask(std::nullopt);
  asset->SetDevices(std::vector{engine::InputDeviceKind::Keyboard});
  EXPECT_EQ(asset->FindAction("A")->Controls().size(), 1u);
  EXPECT_EQ(asset->FindAction("A")->Controls()[0].Device(), engine::InputDeviceKind::Keyboard);
}

}  // namespace
