#include "app/page_hold.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/scene/world.h"

#include "tests/engine/audio/audio_test_support.h"

namespace {

using audio_test::MixFrames;

// Music and a sound, each a ramp, so that where they stand shows in the mix.
TEST(PageHoldTest, AnOpenPageStopsTheClockAndHoldsMusicAndSoundsWhereTheyWere) {
  engine::World world;
  engine::AudioMixer& mixer = engine::AudioSystem::Of(world).Mixer();
  std::vector<float> ramp;
  for (int i = 0; i < 200; ++i) ramp.insert(ramp.end(), 2, static_cast<float>(i) / 1000.0f);
  const auto clip = std::make_shared<const engine::AudioClip>("ramp", ramp);
  const int music = mixer.GroupIndex("Music");
  const int sounds = mixer.GroupIndex("Sounds");
  (void)mixer.Start(clip, music, 1.0f, true);
  (void)mixer.Start(clip, sounds, 1.0f, false);
  (void)MixFrames(mixer, 50);

  app::HoldGameWhilePageOpen(world, true);
  EXPECT_EQ(world.Clock().TimeScale(), 0.0f);
  for (const float sample : MixFrames(mixer, 400)) ASSERT_EQ(sample, 0.0f);

  // Asked again each frame while open, and then let go: both go on from frame 50.
  app::HoldGameWhilePageOpen(world, true);
  app::HoldGameWhilePageOpen(world, false);
  EXPECT_EQ(world.Clock().TimeScale(), 1.0f);
  EXPECT_NEAR(MixFrames(mixer, 1)[0], 2 * 0.050f, 1e-6f);
}

}  // namespace
