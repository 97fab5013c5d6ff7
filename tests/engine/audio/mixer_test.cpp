/*
 * Checks the decibel conversions and the samples the mixer writes. Each mixer test starts voices
 * on a mixer of its own, pulls frames through MixFrames and compares them with values worked out
 * by hand. Samples are interleaved in pairs, so frame n begins at index 2 * n. A voice's end shows
 * first in the samples; the tests call CollectEnded before they count the voices still held.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/decibels.h"

#include "tests/engine/audio/audio_test_support.h"

namespace {

using audio_test::ConstantClip;
using audio_test::MixFrames;

TEST(DecibelsTest, GainsOfTheLevelsTheGameUses) {
  struct Case {
    float decibels;
    float gain;
  };
  // The true gain at -80 dB, 10^(-80 / 20) = 0.0001, is within the tolerance of 0; the group gain
  // test below compares its mix with exactly zero. NAN must give silence, not spread into the mix.
  for (const Case c : {Case{0.0f, 1.0f}, Case{-6.02f, 0.5f}, Case{-20.0f, 0.1f}, Case{-80.0f, 0.0f},
                       Case{-144.0f, 0.0f}, Case{NAN, 0.0f}}) {
    EXPECT_NEAR(engine::GainFromDecibels(c.decibels), c.gain, 1e-3f) << c.decibels << " dB";
  }
  EXPECT_NEAR(engine::DecibelsFromGain(0.5f), -6.02f, 0.01f);
  EXPECT_EQ(engine::DecibelsFromGain(0.0f), engine::kSilenceDecibels);
}

TEST(AudioMixerTest, OneShotsOverlapAndEachEndsOnItsOwn) {
  engine::AudioMixer mixer;
  const auto clip = ConstantClip(0.25f, 100);
  const engine::VoiceId first = mixer.Start(clip, 0, 1.0f, false);
  EXPECT_FLOAT_EQ(MixFrames(mixer, 50)[0], 0.25f);
  const engine::VoiceId second = mixer.Start(clip, 0, 1.0f, false);
  const std::vector<float> overlap = MixFrames(mixer, 50);
  EXPECT_FLOAT_EQ(overlap.front(), 0.5f);
  EXPECT_FLOAT_EQ(overlap.back(), 0.5f);
  // The first has ended, the second plays its second half alone.
  EXPECT_FLOAT_EQ(MixFrames(mixer, 25).front(), 0.25f);
  mixer.CollectEnded();
  EXPECT_FALSE(mixer.IsPlaying(first));
  EXPECT_TRUE(mixer.IsPlaying(second));
  // The second voice has played 50 + 25 of its 100 frames, so frame 24 is its last and frame 25 is
  // silent.
  const std::vector<float> end = MixFrames(mixer, 30);
  EXPECT_FLOAT_EQ(end[2 * 24], 0.25f);
  EXPECT_FLOAT_EQ(end[2 * 25], 0.0f);
  mixer.CollectEnded();
  EXPECT_EQ(mixer.HeldVoiceCount(), 0);
}

TEST(AudioMixerTest, TheLimiterKeepsSixteenLoudOneShotsWithinFullScale) {
  engine::AudioMixer mixer;
  std::vector<float> square(2 * 4800);
  // The sign flips every 96 samples, which is 48 frames, so both channels of a frame agree.
  // Sixteen of these in step add up to 16 times full scale.
  for (std::size_t i = 0; i < square.size(); ++i) square[i] = (i / 96) % 2 ? 1.0f : -1.0f;
  const auto loud = std::make_shared<const engine::AudioClip>("loud", square);
  for (int i = 0; i < 16; ++i) ASSERT_TRUE(mixer.Start(loud, 0, 1.0f, false).IsValid());
  const std::vector<float> out = MixFrames(mixer, 4800);
  const auto [low, high] = std::minmax_element(out.begin(), out.end());
  EXPECT_GE(*low, -1.0f);
  EXPECT_LE(*high, 1.0f);
  EXPECT_GT(*high, 0.99f);  // limited, not silenced
  // Below the knee the mix passes unchanged.
  mixer.Start(ConstantClip(0.5f, 10), 0, 1.0f, false);
  // The loud voices ended with the 4800 frames above, so this clip is alone in the mix.
  EXPECT_FLOAT_EQ(MixFrames(mixer, 10)[0], 0.5f);
}

TEST(AudioMixerTest, GroupGainVolumeAndLoopReachTheMix) {
  engine::AudioMixer mixer;
  const int music = mixer.GroupIndex("Music");
  EXPECT_EQ(mixer.GroupIndex("Music"), music);
  mixer.SetGroupGain(music, engine::GainFromDecibels(-6.02f));
  const engine::VoiceId voice = mixer.Start(ConstantClip(0.5f, 8), music, 1.0f, true);
  EXPECT_NEAR(MixFrames(mixer, 2000).back(), 0.25f, 1e-3f);  // looped far past its 8 frames
  mixer.SetVolume(voice, 0.5f);
  std::vector<float> glide = MixFrames(mixer, engine::AudioMixer::kChunkFrames);
  EXPECT_NEAR(glide.back(), 0.125f, 1e-3f);  // reached by the chunk's end, gliding there
  // The glide starts from the old level of 0.25, so a jump straight to 0.125 would fail here.
  EXPECT_GT(glide.front(), 0.125f);
  mixer.SetGroupGain(music, engine::GainFromDecibels(-80.0f));
  // The gain change gets one chunk to glide out before exact silence is expected.
  MixFrames(mixer, engine::AudioMixer::kChunkFrames);
  EXPECT_EQ(MixFrames(mixer, 10)[0], 0.0f);
  mixer.Stop(voice);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  MixFrames(mixer, 1);
  mixer.CollectEnded();
  EXPECT_EQ(mixer.HeldVoiceCount(), 0);
}

}  // namespace
