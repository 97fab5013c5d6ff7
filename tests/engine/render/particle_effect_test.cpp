/*
 * Checks the life of a particle effect under stepped game time: Play bursts and starts emission,
 * steps move, age and emit particles, and Stop lets those left live out their time. The expected
 * numbers follow from a frame of a thirtieth of a second, so a change of step length would upset
 * the counts. Further tests cover the particle limit, hidden effects, repeatable randomness and
 * settings out of range.
 */
#include "engine/render/particle_effect.h"

#include <limits>

#include <gtest/gtest.h>

#include "tests/engine/render/render_test_support.h"
#include "tests/support/log_capture.h"

namespace {

using engine::Color;
using engine::ParticleEffect;
using engine::ParticleSettings;
using engine::Vector3;

class ParticleEffectTest : public render_tests::RenderTest {
 protected:
  // Settings go in after the component is added, and playing is left to the caller, so a test can
  // look at the effect before anything is emitted.
  ParticleEffect& Effect(const ParticleSettings& settings, Vector3 position = {}) {
    engine::GameObject& object = world().CreateObject("stink");
    object.GetTransform().SetPosition(position);
    ParticleEffect& effect = object.AddComponent<ParticleEffect>();
    effect.SetSettings(settings);
    return effect;
  }
  static constexpr float kFrame = 1.0f / 30.0f;
};

TEST_F(ParticleEffectTest, PlayEmitsStopEndsEmissionAndTheLastParticlesLiveOut) {
  ParticleSettings settings;
  settings.burstCount = 4;
  settings.emissionRate = 30.0f;  // one a frame
  settings.lifetime = 0.5f;
  ParticleEffect& effect = Effect(settings);
  Step();
  EXPECT_FALSE(effect.IsPlaying());
  EXPECT_TRUE(effect.Particles().empty()) << "nothing before Play";

  effect.Play();
  EXPECT_TRUE(effect.IsPlaying());
  EXPECT_EQ(effect.Particles().size(), 4u) << "the burst comes at once";
  effect.Play();
  EXPECT_EQ(effect.Particles().size(), 4u) << "playing on does not burst again";
  // Three frames add one particle each to the burst of four. Only 0.1 seconds have passed, so none
  // has reached its lifetime of 0.5.
  Step(3);
  EXPECT_EQ(effect.Particles().size(), 7u);

  effect.Stop();
  EXPECT_FALSE(effect.IsPlaying());
  EXPECT_TRUE(effect.IsAlive());
  const std::size_t left = effect.Particles().size();
  Step();
  EXPECT_EQ(effect.Particles().size(), left) << "nothing new after Stop";
  // The youngest particle came in the last frame before Stop. With the single step above, it has
  // now gone through 16 frames, or about 0.53 seconds, which is past its lifetime.
  Step(15);
  EXPECT_TRUE(effect.Particles().empty());
  EXPECT_FALSE(effect.IsAlive());

  effect.Play();
  EXPECT_EQ(effect.Particles().size(), 4u) << "a second Play bursts again";
}

TEST_F(ParticleEffectTest, ParticlesMoveAgeAndFadeFrameByFrame) {
  ParticleSettings settings;
  settings.burstCount = 1;
  settings.emissionRate = 0.0f;
  settings.spreadAngle = 0.0f;  // straight up
  settings.startSpeed = 2.0f;
  settings.gravity = {0, -1, 0};
  settings.lifetime = 1.0f;
  settings.startSize = 0.2f;
  settings.endSize = 0.6f;
  settings.startColor = {1, 1, 1, 1};
  settings.endColor = {0, 1, 0, 0};
  ParticleEffect& effect = Effect(settings, {3, 0, 0});
  effect.Play();
  ASSERT_EQ(effect.Particles().size(), 1u);
  render_tests::ExpectNear(effect.Particles()[0].position, {3, 0, 0});

  Step(15);  // half its life
  const engine::Particle& p = effect.Particles()[0];
  EXPECT_NEAR(p.age, 0.5f, 1e-4f);
  EXPECT_NEAR(p.position.x, 3.0f, 1e-4f);
  // After 0.5 seconds the rise is 2 * 0.5 - 0.5 * 1 * 0.25 = 0.875. The wider tolerance leaves
  // room for the error of moving in whole frames.
  EXPECT_NEAR(p.position.y, 1.0f - 0.125f, 0.02f) << "rising at 2 and slowed by gravity";
  EXPECT_NEAR(p.size, 0.4f, 1e-3f);
  EXPECT_NEAR(p.color.r, 0.5f, 1e-3f);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);

  world().Clock().SetTimeScale(0.0f);
  // Thirty frames would be a full second at normal speed, enough to outlive the lifetime of 1, so
  // survival shows that no time passed for the particle.
  Step(30);
  EXPECT_EQ(effect.Particles().size(), 1u) << "paused game time holds the particles";
}

TEST_F(ParticleEffectTest, TheLimitCapsParticlesAndAHiddenEffectNeitherPlaysNorKeepsAny) {
  ParticleSettings settings;
  settings.burstCount = 50;
  settings.emissionRate = 300.0f;
  settings.maxParticles = 20;
  ParticleEffect& effect = Effect(settings);
  effect.Play();
  EXPECT_EQ(effect.Particles().size(), 20u);
  // At 300 a second, ten more particles fall due each frame, and the limit has to hold them all
  // back.
  Step(5);
  EXPECT_EQ(effect.Particles().size(), 20u);

  effect.Owner().SetActive(false);
  // No step comes between hiding and these checks, so the clearing must happen on deactivation and
  // not at the next update.
  EXPECT_FALSE(effect.IsPlaying());
  EXPECT_TRUE(effect.Particles().empty());
  effect.Play();
  EXPECT_FALSE(effect.IsPlaying()) << "an inactive effect would never update";
  effect.Owner().SetActive(true);
  effect.Play();
  EXPECT_TRUE(effect.IsPlaying());
}

TEST_F(ParticleEffectTest, TheSameSeedGivesTheSameParticles) {
  ParticleSettings settings;
  settings.burstCount = 8;
  settings.spawnRadius = 0.5f;
  settings.spreadAngle = 60.0f;
  ParticleEffect& a = Effect(settings);
  ParticleEffect& b = Effect(settings);
  a.Play();
  b.Play();
  Step(4);
  // Stops the test on a mismatch, as the loop below uses one index for both lists.
  ASSERT_EQ(a.Particles().size(), b.Particles().size());
  for (std::size_t i = 0; i < a.Particles().size(); ++i) {
    EXPECT_EQ(a.Particles()[i].position, b.Particles()[i].position);
    // The farthest a particle can get: the spawn radius plus four frames of travel at the starting
    // speed.
    EXPECT_LE(a.Particles()[i].position.Length(), 0.5f + 4 * kFrame * settings.startSpeed + 1e-4f);
  }
}

TEST_F(ParticleEffectTest, SettingsOutOfRangeAreLoggedAndBroughtIntoRange) {
  ParticleSettings settings;
  settings.emissionRate = -5.0f;
  // NaN compares false with everything, so a plain test for too small or too large would let it
  // through.
  settings.lifetime = std::numeric_limits<float>::quiet_NaN();
  settings.startSize = -1.0f;
  settings.spreadAngle = 400.0f;
  settings.maxParticles = 1'000'000;
  settings.burstCount = 3;
  settings.startSpeed = 2.0f;
  testing_support::LogCapture log;
  ParticleEffect& effect = Effect(settings);
  // Five of the seven values set are out of range, and each is reported once.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 5u);
  EXPECT_EQ(effect.Settings().emissionRate, 0.0f);
  EXPECT_EQ(effect.Settings().startSize, 0.0f);
  EXPECT_EQ(effect.Settings().spreadAngle, 180.0f);
  EXPECT_EQ(effect.Settings().maxParticles, ParticleSettings::kMostParticles);
  EXPECT_EQ(effect.Settings().startSpeed, 2.0f) << "values in range are kept";

  // An undefined lifetime must not leave particles that never die.
  EXPECT_GT(effect.Settings().lifetime, 0.0f);
  effect.Play();
  EXPECT_EQ(effect.Particles().size(), 3u);
  // One frame is enough to end the burst, so the mended lifetime is no longer than a frame; with
  // an emission rate of zero nothing takes its place.
  Step();
  EXPECT_TRUE(effect.Particles().empty());
}

}  // namespace
