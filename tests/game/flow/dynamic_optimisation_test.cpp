// The app's frame pacing: set once by the start-up scene's DynamicOptimisation
// and kept in every scene after it.

#include "game/flow/dynamic_optimisation.h"

#include <gtest/gtest.h>

#include "engine/backend/frame_loop.h"
#include "engine/backend/headless/headless_backend.h"

#include "tests/support/boot_fixture.h"

namespace {

// The real start-up scene, whose save lives in a folder of the test's own.
class DynamicOptimisationTest : public testing_support::BootFixture {
 protected:
  DynamicOptimisationTest() {
    world().RegisterScene("Next", [](engine::World&) {});
  }
};

TEST_F(DynamicOptimisationTest, TheStartUpSceneSetsThirtyFramesASecondDrawingEverySecond) {
  const engine::FrameClock& clock = world().Clock();
  EXPECT_EQ(clock.TargetFrameRate(), -1) << "nothing before the first frame";
  Step();
  EXPECT_EQ(clock.TargetFrameRate(), game::DynamicOptimisation::kTargetFrameRate);
  EXPECT_EQ(clock.RenderFrameInterval(), game::DynamicOptimisation::kRenderFrameInterval);
  EXPECT_EQ(game::DynamicOptimisation::kTargetFrameRate, 30);
  EXPECT_EQ(game::DynamicOptimisation::kRenderFrameInterval, 2);
}

TEST_F(DynamicOptimisationTest, ItLivesOnAcrossScenesAndSetsThePacingOnlyOnce) {
  Step();
  auto* pacing = world().FindComponent<game::DynamicOptimisation>();
  ASSERT_NE(pacing, nullptr);
  EXPECT_EQ(pacing->Owner().GetScene(), &world().PersistentScene());
  // A later wish of the game stands: the component does not set its values again.
  world().Clock().SetTargetFrameRate(60);
  world().LoadScene("Next");
  Step(3);
  EXPECT_EQ(world().ActiveSceneName(), "Next");
  EXPECT_EQ(world().FindComponent<game::DynamicOptimisation>(), pacing);
  EXPECT_EQ(world().Clock().TargetFrameRate(), 60);
  EXPECT_EQ(world().Clock().RenderFrameInterval(), 2);
}

TEST_F(DynamicOptimisationTest, TheHeadlessLoopRunsAtTheTargetAndDrawsEverySecondFrame) {
  engine::HeadlessBackend backend;
  engine::FrameLoop loop(world(), backend);
  loop.Run(60);
  EXPECT_NEAR(world().Clock().Time(), 2.0, 1e-9);
  EXPECT_EQ(backend.DrawnFrames(), 30);
}

}  // namespace
