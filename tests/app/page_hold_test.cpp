#include "app/page_hold.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/scene/world.h"

#include "tests/engine/audio/audio_test_support.h"

namespace {

using audio_test::MixFrames;

// Music and a sound, each a ramp, so that where they stand shows in the mix.
// The mix falls silent and rises again over the mixer's ramp, the voices playing
// on while it falls.
TEST(PageHoldTest, AnOpenPageStopsTheClockAndHoldsMusicAndSoundsWhereTheyWere) {
  engine::World world;
  engine::AudioMixer& mixer = engine::AudioSystem::Of(world).Mixer();
  std::vector<float> ramp;
  for (int i = 0; i < 2000; ++i) ramp.insert(ramp.end(), 2, static_cast<float>(i) / 10000.0f);
  const auto clip = std::make_shared<const engine::AudioClip>("ramp", ramp);
  const int music = mixer.GroupIndex("Music");
  const int sounds = mixer.GroupIndex("Sounds");
  (void)mixer.Start(clip, music, 1.0f, true);
  (void)mixer.Start(clip, sounds, 1.0f, false);
  (void)MixFrames(mixer, 50);

  app::HoldGameWhilePageOpen(world, true);
  EXPECT_EQ(world.Clock().TimeScale(), 0.0f);
  constexpr int kRamp = engine::AudioMixer::kRampFrames;
  const std::vector<float> held = MixFrames(mixer, 400);
  for (std::size_t i = 2 * kRamp; i < held.size(); ++i) ASSERT_EQ(held[i], 0.0f) << i / 2;

  // Asked again each frame while open, and then let go: both go on from where
  // the mix fell silent, frame 50 and the ramp's.
  app::HoldGameWhilePageOpen(world, true);
  app::HoldGameWhilePageOpen(world, false);
  EXPECT_EQ(world.Clock().TimeScale(), 1.0f);
  const std::vector<float> resumed = MixFrames(mixer, kRamp);
  EXPECT_LT(resumed.front(), 0.01f);
  EXPECT_NEAR(resumed.back(), 2 * static_cast<float>(50 + kRamp + kRamp - 1) / 10000.0f, 1e-6f);
}

}  // namespace
