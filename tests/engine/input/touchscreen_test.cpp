/*
 * Feeds raw finger events to an InputSystem and checks what the touchscreen shows after each
 * Update(). Down, move, up and cancel calls only queue events; Update() applies them so that a
 * finger shows one phase per frame, which is why most tests alternate events and updates. Further
 * tests cover the primary touch, multi-touch switched off, and events that are refused or make no
 * sense. Tests that expect or rule out log messages create a LogCapture before the events they
 * judge.
 */
#include "engine/input/touchscreen.h"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input_system.h"

#include "tests/support/log_capture.h"

namespace {

using engine::TouchPhase;
using engine::Vector2;

class TouchscreenTest : public ::testing::Test {
 protected:
  [[nodiscard]] const engine::Touchscreen& Screen() const { return *input.GetTouchscreen(); }
  // Gives None for a finger that is not on the screen, so that sequences of phases can be compared
  // without null checks.
  [[nodiscard]] TouchPhase PhaseOf(int id) const {
    const engine::Touch* touch = Screen().FindTouch(id);
    return touch ? touch->phase : TouchPhase::None;
  }

  engine::InputSystem input;
};

TEST_F(TouchscreenTest, ATouchGoesThroughItsPhasesOneFrameAtATime) {
  input.TouchDown(0, {10, 20});
  input.Update();
  const engine::Touch* touch = Screen().FindTouch(0);
  ASSERT_NE(touch, nullptr);
  EXPECT_EQ(touch->phase, TouchPhase::Began);
  EXPECT_EQ(touch->position, (Vector2{10, 20}));
  EXPECT_EQ(touch->startPosition, (Vector2{10, 20}));
  EXPECT_EQ(touch->delta, (Vector2{}));

  input.Update();
  EXPECT_EQ(PhaseOf(0), TouchPhase::Stationary);

  // Two moves in one frame add up to a single one. The delta is measured from the last frame's
  // position, 15 - 10 = 5 and 26 - 20 = 6, and not from the first move, which would give (3, 5).
  input.TouchMove(0, {12, 21});
  input.TouchMove(0, {15, 26});
  input.Update();
  // Looked up again after the updates, so that the checks do not depend on the earlier pointer
  // still being valid.
  touch = Screen().FindTouch(0);
  EXPECT_EQ(touch->phase, TouchPhase::Moved);
  EXPECT_EQ(touch->delta, (Vector2{5, 6}));
  EXPECT_EQ(touch->startPosition, (Vector2{10, 20}));

  input.Update();
  EXPECT_EQ(PhaseOf(0), TouchPhase::Stationary);
  EXPECT_EQ(Screen().FindTouch(0)->delta, (Vector2{}));

  // The lift carries no position, so the touch ends where it last was, at (15, 26). IsPressed() is
  // already false in the frame that shows Ended.
  input.TouchUp(0);
  input.Update();
  EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
  EXPECT_EQ(Screen().FindTouch(0)->position, (Vector2{15, 26}));
  EXPECT_FALSE(Screen().IsPressed());

  input.Update();
  EXPECT_TRUE(Screen().ActiveTouches().empty());
  // The primary touch keeps where it lifted, so a release can still be placed.
  EXPECT_EQ(Screen().PrimaryTouch().phase, TouchPhase::None);
  EXPECT_EQ(Screen().PrimaryTouch().position, (Vector2{15, 26}));
}

TEST_F(TouchscreenTest, ATouchThatBeginsAndMovesInOneFrameIsStillBeganThere) {
  input.TouchDown(0, {10, 10});
  input.TouchMove(0, {30, 10});
  input.Update();
  // Began wins over Moved when both fall into one frame. The position is already the moved one,
  // while startPosition keeps the point of contact.
  EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
  EXPECT_EQ(Screen().FindTouch(0)->position, (Vector2{30, 10}));
  EXPECT_EQ(Screen().FindTouch(0)->startPosition, (Vector2{10, 10}));
}

TEST_F(TouchscreenTest, PressesShorterThanAFrameAreSpreadOverFramesSoNoneIsLost) {
  // Two full taps queued in one frame: each phase change gets a frame of its own.
  input.TouchDown(0, {1, 1});
  input.TouchUp(0, Vector2{2, 2});
  input.TouchDown(0, {5, 5});
  input.TouchUp(0);
  const std::vector<TouchPhase> expected = {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began,
                                            TouchPhase::Ended, TouchPhase::None};
  // Frame by frame the four queued events give Began, Ended, Began, Ended, and the fifth frame
  // shows None because the queue has run dry.
  std::vector<TouchPhase> seen;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    input.Update();
    seen.push_back(PhaseOf(0));
    // The second frame shows the first tap's lift, which brought its own position: (2, 2) replaces
    // the (1, 1) of the press.
    if (i == 1) {
      EXPECT_EQ(Screen().FindTouch(0)->position, (Vector2{2, 2}));
    }
  }
  EXPECT_EQ(seen, expected);
}

TEST_F(TouchscreenTest, WithMultiTouchEveryFingerIsTrackedAndTheFirstIsPrimary) {
  input.TouchDown(3, {10, 10});
  input.TouchDown(7, {50, 50});
  input.Update();
  ASSERT_EQ(Screen().ActiveTouches().size(), 2u);
  EXPECT_EQ(Screen().PrimaryTouch().touchId, 3);

  // The primary finger lifts; the other one does not become primary.
  input.TouchUp(3);
  input.TouchMove(7, {60, 50});
  // The first update shows finger 3 as Ended, the second removes it, leaving only finger 7 in the
  // list.
  input.Update();
  input.Update();
  EXPECT_EQ(Screen().ActiveTouches().size(), 1u);
  EXPECT_EQ(Screen().PrimaryTouch().touchId, 3);
  EXPECT_EQ(Screen().PrimaryTouch().phase, TouchPhase::None);
}

TEST_F(TouchscreenTest, WithMultiTouchOffOnlyTheFirstFingerCounts) {
  testing_support::LogCapture log;
  input.SetMultiTouch(false);
  input.TouchDown(1, {10, 10});
  input.Update();
  input.TouchDown(2, {50, 50});
  // Finger 2 was refused when it came down, so its later events must be swallowed too. They differ
  // from events of a finger never reported down, which do log a warning.
  input.TouchMove(2, {55, 50});
  input.Update();
  EXPECT_EQ(Screen().ActiveTouches().size(), 1u);
  EXPECT_EQ(Screen().FindTouch(2), nullptr);

  // The refused finger lifts after the first: nothing of it shows, and nothing is logged.
  input.TouchUp(1);
  input.TouchUp(2);
  input.Update();
  input.Update();
  EXPECT_TRUE(Screen().ActiveTouches().empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

  // A finger that comes down once the first has lifted counts, from the next frame
  // if the lift was in the same frame.
  input.TouchDown(4, {0, 0});
  input.Update();
  // The lift and the next press share a frame. Finger 4 still takes up the only place while it
  // reads Ended, so finger 5 begins one update later.
  input.TouchUp(4);
  input.TouchDown(5, {9, 9});
  input.Update();
  EXPECT_EQ(PhaseOf(4), TouchPhase::Ended);
  EXPECT_EQ(Screen().FindTouch(5), nullptr);
  input.Update();
  EXPECT_EQ(PhaseOf(5), TouchPhase::Began);
  EXPECT_EQ(Screen().PrimaryTouch().touchId, 5);
}

TEST_F(TouchscreenTest, SwitchingMultiTouchOffCancelsEveryFingerButTheFirst) {
  input.TouchDown(1, {10, 10});
  input.TouchDown(2, {20, 20});
  input.TouchDown(3, {30, 30});
  input.Update();
  input.SetMultiTouch(false);
  // This move is queued after the switch, yet finger 2 must still read Canceled and not Moved.
  input.TouchMove(2, {25, 20});
  input.Update();
  EXPECT_EQ(PhaseOf(1), TouchPhase::Stationary);
  EXPECT_EQ(PhaseOf(2), TouchPhase::Canceled);
  EXPECT_EQ(PhaseOf(3), TouchPhase::Canceled);
  // The real finger lifts after its touch was cancelled; the late event must not bring the touch
  // back, and finger 1 remains.
  input.TouchUp(2);
  input.Update();
  EXPECT_EQ(Screen().ActiveTouches().size(), 1u);
}

TEST_F(TouchscreenTest, ACancelledTouchReadsCanceledForOneFrame) {
  input.TouchDown(0, {10, 10});
  input.Update();
  input.TouchCancel(0);
  input.Update();
  EXPECT_EQ(PhaseOf(0), TouchPhase::Canceled);
  EXPECT_FALSE(Screen().IsPressed());
  input.Update();
  EXPECT_EQ(Screen().FindTouch(0), nullptr);
}

TEST_F(TouchscreenTest, EventsThatDoNotFitAreLoggedAndChangeNothing) {
  testing_support::LogCapture log;
  input.TouchMove(9, {1, 1});
  input.TouchUp(9);
  input.TouchDown(0, {std::numeric_limits<float>::quiet_NaN(), 0});
  input.Update();
  EXPECT_TRUE(Screen().ActiveTouches().empty());
  // One warning for each misfit: a move and a lift of a finger that is not down, and a press whose
  // x is not a number.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);

  // A finger reported down twice is taken as a move.
  input.TouchDown(0, {1, 1});
  input.Update();
  input.TouchDown(0, {4, 5});
  input.Update();
  ASSERT_EQ(Screen().ActiveTouches().size(), 1u);
  EXPECT_EQ(PhaseOf(0), TouchPhase::Moved);
  EXPECT_EQ(Screen().FindTouch(0)->position, (Vector2{4, 5}));
}

TEST_F(TouchscreenTest, TouchesPastTheLimitAreIgnored) {
  testing_support::LogCapture log;
  // The bound is inclusive, so one finger more than kMaxTouches is put down and exactly one has to
  // be turned away.
  for (int id = 0; id <= static_cast<int>(engine::Touchscreen::kMaxTouches); ++id)
    input.TouchDown(id, {1, 1});
  input.Update();
  EXPECT_EQ(Screen().ActiveTouches().size(), engine::Touchscreen::kMaxTouches);
  EXPECT_TRUE(log.Contains("is ignored"));
}

}  // namespace
