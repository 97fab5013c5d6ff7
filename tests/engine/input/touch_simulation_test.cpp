/*
 * Drives the input system with mouse events and checks the touch it makes out of them. Events are
 * queued on the fixture's InputSystem, and Update() then turns them into the state of one frame,
 * so each expectation describes the latest Update(). The simulated finger is found by its fixed
 * id, and a missing touch reads as TouchPhase::None.
 */
#include <gtest/gtest.h>

#include "engine/input/input_system.h"

namespace {

using engine::InputSystem;
using engine::MouseButton;
using engine::TouchPhase;
using engine::Vector2;

class TouchSimulationTest : public ::testing::Test {
 protected:
  // GetTouchscreen() is dereferenced without a check, so this may be called only while a
  // touchscreen exists. It returns null for a disconnected one, as the last test shows.
  [[nodiscard]] const engine::Touch* SimulatedTouch() const {
    return input.GetTouchscreen()->FindTouch(InputSystem::kSimulatedTouchId);
  }
  // Folds "no such touch" into None, so a phase expectation fails with a readable value where a
  // null pointer would crash the run.
  [[nodiscard]] TouchPhase SimulatedPhase() const {
    const engine::Touch* touch = SimulatedTouch();
    return touch ? touch->phase : TouchPhase::None;
  }

  InputSystem input;
};

TEST_F(TouchSimulationTest, IsOffAtFirstSoTheMouseMakesNoTouch) {
  input.MouseMove({40, 30});
  input.MouseDown(MouseButton::Left);
  input.Update();
  EXPECT_TRUE(input.GetMouse()->LeftButton().IsPressed());
  EXPECT_TRUE(input.GetTouchscreen()->ActiveTouches().empty());
}

TEST_F(TouchSimulationTest, TheLeftButtonDrivesThePrimaryTouchWithItsPhases) {
  input.SetTouchSimulation(true);
  input.MouseMove({40, 30});
  input.Update();
  EXPECT_EQ(SimulatedTouch(), nullptr) << "a mouse that only moves touches nothing";

  input.MouseDown(MouseButton::Left);
  input.Update();
  ASSERT_EQ(SimulatedPhase(), TouchPhase::Began);
  // Reached only when the phase is Began, so the pointer cannot be null here: the ASSERT above
  // leaves the test otherwise.
  EXPECT_EQ(SimulatedTouch()->position, (Vector2{40, 30}));
  EXPECT_EQ(input.GetTouchscreen()->PrimaryTouch().touchId, InputSystem::kSimulatedTouchId);

  input.Update();
  EXPECT_EQ(SimulatedPhase(), TouchPhase::Stationary);

  input.MouseMove({60, 25});
  input.Update();
  EXPECT_EQ(SimulatedPhase(), TouchPhase::Moved);
  // The delta runs from the position of the previous frame: 60 - 40 = 20 and 25 - 30 = -5.
  EXPECT_EQ(SimulatedTouch()->delta, (Vector2{20, -5}));

  input.MouseUp(MouseButton::Left);
  input.Update();
  EXPECT_EQ(SimulatedPhase(), TouchPhase::Ended);
  EXPECT_EQ(input.GetTouchscreen()->PrimaryTouch().position, (Vector2{60, 25}));
  input.Update();
  EXPECT_EQ(SimulatedTouch(), nullptr);
}

TEST_F(TouchSimulationTest, OnlyTheLeftButtonTouches) {
  input.SetTouchSimulation(true);
  input.MouseDown(MouseButton::Right);
  input.MouseDown(MouseButton::Middle);
  input.Update();
  EXPECT_EQ(SimulatedTouch(), nullptr);
}

TEST_F(TouchSimulationTest, SwitchingItOffMidPressCancelsTheTouch) {
  input.SetTouchSimulation(true);
  input.MouseDown(MouseButton::Left);
  input.Update();
  // The button stays down across the switch, so the touch has to end by itself, as Canceled and
  // not Ended.
  input.SetTouchSimulation(false);
  input.MouseMove({5, 5});
  input.Update();
  EXPECT_EQ(SimulatedPhase(), TouchPhase::Canceled);
  input.MouseUp(MouseButton::Left);
  input.Update();
  EXPECT_TRUE(input.GetTouchscreen()->ActiveTouches().empty());
}

TEST_F(TouchSimulationTest, SwitchingItOnMidPressWaitsForTheNextPress) {
  input.MouseDown(MouseButton::Left);
  input.Update();
  // The press came before the switch and must not turn into a touch halfway; only the fresh press
  // further down may begin one.
  input.SetTouchSimulation(true);
  input.Update();
  EXPECT_EQ(SimulatedTouch(), nullptr);
  input.MouseUp(MouseButton::Left);
  input.Update();
  EXPECT_EQ(SimulatedTouch(), nullptr);
  input.MouseDown(MouseButton::Left);
  input.Update();
  EXPECT_EQ(SimulatedPhase(), TouchPhase::Began);
}

TEST_F(TouchSimulationTest, WithMultiTouchOffAFingerAlreadyDownWins) {
  input.SetTouchSimulation(true);
  input.SetMultiTouch(false);
  // Finger 0 already holds the single place that is left with multi-touch off, so the mouse press
  // is refused while the finger stays.
  input.TouchDown(0, {1, 1});
  input.Update();
  input.MouseDown(MouseButton::Left);
  input.Update();
  EXPECT_EQ(SimulatedTouch(), nullptr);
  EXPECT_EQ(input.GetTouchscreen()->ActiveTouches().size(), 1u);
}

TEST_F(TouchSimulationTest, GivesAMachineWithoutATouchscreenOne) {
  input.SetConnected(engine::InputDeviceKind::Touchscreen, false);
  EXPECT_EQ(input.GetTouchscreen(), nullptr);
  input.SetTouchSimulation(true);
  EXPECT_NE(input.GetTouchscreen(), nullptr);
}

}  // namespace
