// Stepping a display-driven loop at the target rate, whatever the display's rate.

#include "engine/backend/step_gate.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::StepGate;

constexpr int kTarget = 30;
constexpr double kPeriod = 1.0 / kTarget;

// The times of the display frames that stepped, for a display at `hertz` from
// `start` for `seconds`, each frame up to 0.8 ms off its slot as a browser's are.
std::vector<double> SteppedFrames(StepGate& gate, double hertz, double start, double seconds) {
  std::vector<double> stepped;
  const int frames = static_cast<int>(std::lround(hertz * seconds));
  for (int k = 0; k < frames; ++k) {
    const double now = start + k / hertz + 0.0008 * std::sin(k * 1.7);
    if (gate.Due(now, kTarget)) stepped.push_back(now);
  }
  return stepped;
}

TEST(StepGateTest, StepsAtTheTargetRateOnDisplaysOfEveryRate) {
  for (const double hertz : {60.0, 59.94, 75.0, 90.0, 120.0, 144.0, 240.0}) {
    SCOPED_TRACE(testing::Message() << hertz << " Hz");
    StepGate gate;
    const std::vector<double> stepped = SteppedFrames(gate, hertz, 5.0, 10.0);
    EXPECT_NEAR(static_cast<double>(stepped.size()), 10.0 * kTarget, 1.0);
    // Each step comes on the display frame nearest its time: never a display frame
    // more or less than a period after the last one.
    const double frame = 1.0 / hertz;
    for (std::size_t i = 1; i < stepped.size(); ++i) {
      const double gap = stepped[i] - stepped[i - 1];
      ASSERT_GT(gap, kPeriod - frame - 0.002) << "step " << i;
      ASSERT_LT(gap, kPeriod + frame + 0.002) << "step " << i;
    }
  }
}

TEST(StepGateTest, ADisplaySlowerThanTheTargetStepsOnEveryFrameAndNeverTwice) {
  for (const double hertz : {20.0, 29.0, 12.5}) {
    SCOPED_TRACE(testing::Message() << hertz << " Hz");
    StepGate gate;
    EXPECT_EQ(SteppedFrames(gate, hertz, 1.0, 4.0).size(), static_cast<std::size_t>(hertz * 4.0));
  }
}

TEST(StepGateTest, AHiddenTabComeBackStepsOnceAndGoesOnAtTheRate) {
  StepGate gate;
  SteppedFrames(gate, 60.0, 1.0, 1.0);
  // A minute without display frames, then the tab is shown again.
  const double back = 62.0;
  EXPECT_TRUE(gate.Due(back, kTarget));
  EXPECT_FALSE(gate.Due(back + 1.0 / 60.0, kTarget)) << "no step to catch up";
  const std::vector<double> after = SteppedFrames(gate, 60.0, back + 2.0 / 60.0, 1.0);
  EXPECT_NEAR(static_cast<double>(after.size()), kTarget, 1.0);
}

TEST(StepGateTest, WithoutATargetEveryFrameSteps) {
  StepGate gate;
  for (int k = 0; k < 5; ++k) EXPECT_TRUE(gate.Due(1.0 + k * 0.001, 0));
  EXPECT_TRUE(gate.Due(1.01, -1));
  // A target set later counts from its first step.
  EXPECT_TRUE(gate.Due(2.0, kTarget));
  EXPECT_FALSE(gate.Due(2.0 + kPeriod / 2.0, kTarget));
  EXPECT_TRUE(gate.Due(2.0 + kPeriod, kTarget));
}

}  // namespace
