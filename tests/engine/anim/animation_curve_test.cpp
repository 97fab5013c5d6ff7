/*
 * Checks keyframe curves by comparing Evaluate with values worked out by hand. The curves come
 * from the factory functions, from key lists or from AddKey, and ExpectSamples compares them at
 * chosen times. The overshoot test also scans a curve densely, because a few samples could miss a
 * bulge between keys. The last test feeds in keys and a time that are not finite and counts the
 * warnings.
 */
#include "engine/core/animation_curve.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"

namespace {

using engine::AnimationCurve;
using engine::KeyInterpolation;

struct Sample {
  float time;
  float expected;
};

// Uses EXPECT rather than ASSERT, so one wrong sample does not hide the others, and the time in
// the message tells which one failed.
void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
  for (const Sample& s : samples)
    EXPECT_NEAR(curve.Evaluate(s.time), s.expected, 1e-5f) << "at time " << s.time;
}

TEST(AnimationCurve, LinearRunsStraightAndHoldsItsEndsOutsideTheKeys) {
  ExpectSamples(
      AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f),
      {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.5f}, {0.5f, 1.0f}, {1.0f, 2.0f}, {3.0f, 2.0f}});
}

TEST(AnimationCurve, EaseInOutIsASmoothStepBetweenTwoKeys) {
  // 3s^2 - 2s^3: slow at both ends, half way at the middle.
  ExpectSamples(AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f), {{0.0f, 0.0f},
                                                                    {0.1f, 0.028f},
                                                                    {0.25f, 0.15625f},
                                                                    {0.5f, 0.5f},
                                                                    {0.75f, 0.84375f},
                                                                    {1.0f, 1.0f}});
  // Times and values are both mapped: 3.5 lies at s = 0.75 between 2 and 4, the smooth step there
  // is 0.84375, and falling from 1 to 0 leaves 0.15625.
  ExpectSamples(AnimationCurve::EaseInOut(2.0f, 1.0f, 4.0f, 0.0f),
                {{2.0f, 1.0f}, {3.0f, 0.5f}, {3.5f, 0.15625f}});
}

TEST(AnimationCurve, EmptyAndSingleKeyCurvesAreConstant) {
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
  ExpectSamples(AnimationCurve::Constant(0.7f), {{-1.0f, 0.7f}, {0.0f, 0.7f}, {5.0f, 0.7f}});
}

TEST(AnimationCurve, KeysAddedOutOfOrderAreSortedAndAKeyAtTheSameTimeMakesAJump) {
  AnimationCurve curve;
  curve.AddKey({1.0f, 1.0f, KeyInterpolation::Linear});
  curve.AddKey({0.0f, 0.0f, KeyInterpolation::Linear});
  curve.AddKey({0.5f, 0.5f, KeyInterpolation::Linear});
  // The second key at 0.5 must sort after the first. The segment before it then still heads for
  // 0.5, while the one after it starts at 3, giving 2 half way to the last key.
  curve.AddKey({0.5f, 3.0f, KeyInterpolation::Linear});
  ExpectSamples(curve,
                {{0.25f, 0.25f}, {0.4999f, 0.4999f}, {0.5f, 3.0f}, {0.75f, 2.0f}, {1.0f, 1.0f}});
}

TEST(AnimationCurve, SmoothCurvesPassThroughEveryKeyWithoutOvershooting) {
  // A rise, a plateau and a fall: a spline with plain average tangents would
  // bulge above 1 next to the plateau and below 0 after the fall.
  const AnimationCurve curve{{0.0f, 0.0f}, {0.2f, 1.0f}, {0.8f, 1.0f}, {0.9f, 0.0f}, {1.0f, 0.0f}};
  ExpectSamples(curve, {{0.0f, 0.0f}, {0.2f, 1.0f}, {0.8f, 1.0f}, {0.9f, 0.0f}, {1.0f, 0.0f}});
  float previous = 0.0f;
  for (int i = 0; i <= 1000; ++i) {
    const float t = static_cast<float>(i) / 1000.0f;
    const float v = curve.Evaluate(t);
    ASSERT_GE(v, 0.0f) << t;
    ASSERT_LE(v, 1.0f) << t;
    if (t <= 0.2f) {
      ASSERT_GE(v, previous) << "the rise must not dip at " << t;
    }
    previous = v;
  }
  // A monotone run through an inner key keeps its slope there instead of pausing.
  const AnimationCurve ramp{{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}};
  // At slope 1 this 0.02 wide window rises by about 0.02. Flat tangents at the inner key would
  // give only about 0.001.
  EXPECT_GT(ramp.Evaluate(0.51f) - ramp.Evaluate(0.49f), 0.015f);
}

TEST(AnimationCurve, MixesLinearAndSmoothSegmentsByTheKeyThatStartsThem) {
  const AnimationCurve curve{
      {0.0f, 0.0f, KeyInterpolation::Linear}, {1.0f, 1.0f, KeyInterpolation::Smooth}, {2.0f, 0.0f}};
  // The second segment starts at a Smooth key, so a quarter of the way down it has lost 0.15625. A
  // linear fall would read 0.75.
  ExpectSamples(curve, {{0.5f, 0.5f}, {1.25f, 0.84375f}});
}

TEST(AnimationCurve, RefusesKeysThatAreNotNumbersAndTreatsANaNTimeAsTheStart) {
  testing_support::LogCapture log;
  AnimationCurve curve = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 3.0f);
  curve.AddKey({std::numeric_limits<float>::quiet_NaN(), 5.0f});
  curve.AddKey({0.5f, std::numeric_limits<float>::infinity()});
  EXPECT_EQ(curve.Keys().size(), 2u);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
  // 1 is the value of the first key, and an exact match shows that the NaN did not reach the
  // arithmetic.
  EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 1.0f);
}

}  // namespace
