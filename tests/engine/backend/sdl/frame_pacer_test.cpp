// Frame pacing: how long the loop waits after each frame.

#include "engine/backend/sdl/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

using engine::FramePacer;

constexpr double kPeriod = 1.0 / 30.0;

TEST(FramePacerTest, WaitsOutEachPeriodCountingTheFramesOwnTime) {
  FramePacer pacer;
  EXPECT_NEAR(pacer.WaitAfterFrame(1.000, 30, true), kPeriod, 1e-9);
  // The next frame took 10 ms of its period; it waits only the rest.
  EXPECT_NEAR(pacer.WaitAfterFrame(1.000 + kPeriod + 0.010, 30, false), kPeriod - 0.010, 1e-9);
  // A frame that ends 5 ms late waits nothing, and the next period counts from it.
  const double late = 1.000 + 3 * kPeriod + 0.005;
  EXPECT_EQ(pacer.WaitAfterFrame(late, 30, true), 0.0);
  EXPECT_NEAR(pacer.WaitAfterFrame(late + 0.002, 30, true), kPeriod - 0.002, 1e-9);
}

TEST(FramePacerTest, NoTargetMeansNoWait) {
  FramePacer pacer;
  EXPECT_EQ(pacer.WaitAfterFrame(1.0, 0, true), 0.0);
  EXPECT_EQ(pacer.WaitAfterFrame(1.1, -1, true), 0.0);
  // A target set later starts its count from then.
  EXPECT_NEAR(pacer.WaitAfterFrame(2.0, 30, true), kPeriod, 1e-9);
}

TEST(FramePacerTest, FramesBeforeTheFirstPictureDoNotWait) {
  FramePacer pacer;
  EXPECT_EQ(pacer.WaitAfterFrame(1.0, 30, false), 0.0);
  EXPECT_EQ(pacer.WaitAfterFrame(1.001, 30, false), 0.0);
  EXPECT_NEAR(pacer.WaitAfterFrame(1.002, 30, true), kPeriod, 1e-9);
  EXPECT_NEAR(pacer.WaitAfterFrame(1.002 + kPeriod, 30, false), kPeriod, 1e-9);
}

TEST(FramePacerTest, WithVsyncASwapAtTheDisplaysRateIsTheOnlyWait) {
  struct Case {
    double refresh;
    int target;
    bool waitsAfterSwap;
  };
  for (const Case& c : {Case{60.0, 60, false}, Case{60.0, 120, false}, Case{59.94, 60, false},
                        Case{60.0, 30, true}, Case{0.0, 60, true}}) {
    SCOPED_TRACE(testing::Message() << c.refresh << " Hz, target " << c.target);
    FramePacer pacer;
    pacer.SetDisplay(true, c.refresh);
    EXPECT_EQ(pacer.WaitAfterFrame(1.0, c.target, true) > 0.0, c.waitsAfterSwap);
    // A frame that did not swap did not wait for the display, so it is paced.
    EXPECT_GT(pacer.WaitAfterFrame(1.001, c.target, false), 0.0);
  }
}

}  // namespace
