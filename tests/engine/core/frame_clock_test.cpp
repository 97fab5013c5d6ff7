// The frame clock's counts and the pacing wishes it carries.

#include "engine/core/frame_clock.h"

#include <gtest/gtest.h>

#include "engine/backend/frame_loop.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/scene/world.h"

namespace {

TEST(FrameClockTest, CountsScaledAndRealTime) {
  engine::FrameClock clock;
  clock.Advance(0.1);
  clock.SetTimeScale(2.0f);
  // The scale applies only from here on: scaled time is 0.1 + 0.1 * 2 = 0.3, while real time stays
  // at 0.1 + 0.1 = 0.2.
  clock.Advance(0.1);
  EXPECT_EQ(clock.FrameCount(), 2);
  EXPECT_NEAR(clock.Time(), 0.3, 1e-9);
  EXPECT_NEAR(clock.RealtimeSinceStartup(), 0.2, 1e-9);
  EXPECT_NEAR(clock.DeltaTime(), 0.2f, 1e-6f);
  EXPECT_NEAR(clock.UnscaledDeltaTime(), 0.1f, 1e-6f);
}

TEST(FrameClockTest, HeadlessLoopStepsAFixedThirtiethAndDrawsEveryNthFrame) {
  engine::World world;
  engine::HeadlessBackend backend;
  world.Clock().SetTargetFrameRate(30);
  world.Clock().SetRenderFrameInterval(2);
  engine::FrameLoop loop(world, backend);
  EXPECT_EQ(loop.Run(90), 90);
  // Ninety steps of 1/30 second make 3 seconds. Drawing every second frame gives 45 drawn frames,
  // while the clock advances on all 90.
  EXPECT_NEAR(world.Clock().Time(), 3.0, 1e-9);
  EXPECT_EQ(backend.DrawnFrames(), 45);
}

TEST(FrameClockTest, HeadlessLoopStepsOneFrameOfTheTargetRateOrAThirtiethWithoutOne) {
  // Sixty frames at a target of 60 take 1 second. Zero and negative targets both mean no target,
  // so steps of 1/30 add up to 2 seconds.
  for (const auto& [target, seconds] :
       {std::pair{60, 1.0}, std::pair{0, 2.0}, std::pair{-1, 2.0}}) {
    engine::World world;
    engine::HeadlessBackend backend;
    world.Clock().SetTargetFrameRate(target);
    engine::FrameLoop loop(world, backend);
    loop.Run(60);
    EXPECT_NEAR(world.Clock().Time(), seconds, 1e-9) << "target " << target;
  }
}

}  // namespace
