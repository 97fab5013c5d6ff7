/*
 * Pulls blocks of frames from the mixer and checks the floats it returns: overlapping voices,
 * gains, loops, limiting, and the fades of stops, pauses and resumes. Most tests use a bare mixer
 * whose time moves only by the frames they pull, so each edge falls on a frame that can be worked
 * out in advance. Voices that have ended are given back by CollectEnded, which the tests call
 * before they count the voices still held. The last test goes through an AudioSource in a world,
 * where repeats of a sound within one frame share a voice.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/decibels.h"
#include "engine/scene/world.h"

#include "tests/engine/audio/audio_test_support.h"

namespace {

using audio_test::ConstantClip;
using audio_test::MixFrames;

TEST(DecibelsTest, GainsOfTheLevelsTheGameUses) {
  struct Case {
    float decibels;
    float gain;
  };
  // A gain is 10 to the power of dB / 20, so -20 dB gives 0.1. By that formula -80 dB would be
  // 0.0001, within the tolerance here; that it is exactly zero is held by the group gain test
  // below. A level that is not a number must come out silent.
  for (const Case c : {Case{0.0f, 1.0f}, Case{-6.02f, 0.5f}, Case{-20.0f, 0.1f}, Case{-80.0f, 0.0f},
                       Case{-144.0f, 0.0f}, Case{NAN, 0.0f}}) {
    EXPECT_NEAR(engine::GainFromDecibels(c.decibels), c.gain, 1e-3f) << c.decibels << " dB";
  }
  EXPECT_NEAR(engine::DecibelsFromGain(0.5f), -6.02f, 0.01f);
  // The logarithm of zero is minus infinity, so silence has a finite level of its own.
  EXPECT_EQ(engine::DecibelsFromGain(0.0f), engine::kSilenceDecibels);
}

TEST(AudioMixerTest, OneShotsOverlapAndEachEndsOnItsOwn) {
  engine::AudioMixer mixer;
  const auto clip = ConstantClip(0.25f, 100);
  const engine::VoiceId first = mixer.Start(clip, 0, 1.0f, false);
  EXPECT_FLOAT_EQ(MixFrames(mixer, 50)[0], 0.25f);
  const engine::VoiceId second = mixer.Start(clip, 0, 1.0f, false);
  // Frames 50 to 99 of the first voice sound together with frames 0 to 49 of the second, 0.25 +
  // 0.25 from end to end.
  const std::vector<float> overlap = MixFrames(mixer, 50);
  EXPECT_FLOAT_EQ(overlap.front(), 0.5f);
  EXPECT_FLOAT_EQ(overlap.back(), 0.5f);
  // The first has ended, the second plays its second half alone.
  EXPECT_FLOAT_EQ(MixFrames(mixer, 25).front(), 0.25f);
  mixer.CollectEnded();
  EXPECT_FALSE(mixer.IsPlaying(first));
  EXPECT_TRUE(mixer.IsPlaying(second));
  // The second voice has played 75 of its 100 frames, so it sounds in frames 0 to 24 of this block
  // and frame 25 is silent. Indexes are doubled because the samples are interleaved stereo.
  const std::vector<float> end = MixFrames(mixer, 30);
  EXPECT_FLOAT_EQ(end[2 * 24], 0.25f);
  EXPECT_FLOAT_EQ(end[2 * 25], 0.0f);
  mixer.CollectEnded();
  EXPECT_EQ(mixer.HeldVoiceCount(), 0);
}

TEST(AudioMixerTest, TheLimiterKeepsSixteenLoudOneShotsWithinFullScale) {
  engine::AudioMixer mixer;
  std::vector<float> square(2 * 4800);
  // The sign flips every 96 floats, which is 48 stereo frames. Sixteen of these in step would
  // reach 16 times full scale without the limiter.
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
  // The loud clips were exactly as long as the block just mixed, so this voice is heard alone.
  EXPECT_FLOAT_EQ(MixFrames(mixer, 10)[0], 0.5f);
}

TEST(AudioMixerTest, GroupGainVolumeAndLoopReachTheMix) {
  engine::AudioMixer mixer;
  const int music = mixer.GroupIndex("Music");
  EXPECT_EQ(mixer.GroupIndex("Music"), music);
  mixer.SetGroupGain(music, engine::GainFromDecibels(-6.02f));
  const engine::VoiceId voice = mixer.Start(ConstantClip(0.5f, 8), music, 1.0f, true);
  EXPECT_NEAR(MixFrames(mixer, 2000).back(), 0.25f, 1e-3f);  // looped far past its 8 frames
  // The target is 0.5 for the clip, times 0.5 for the group, times 0.5 for the voice: 0.125.
  mixer.SetVolume(voice, 0.5f);
  std::vector<float> glide = MixFrames(mixer, engine::AudioMixer::kChunkFrames);
  EXPECT_NEAR(glide.back(), 0.125f, 1e-3f);  // reached by the chunk's end, gliding there
  EXPECT_GT(glide.front(), 0.125f);
  mixer.SetGroupGain(music, engine::GainFromDecibels(-80.0f));
  // The group's gain gets a whole chunk to come down before the next block is tested for exact
  // zero.
  MixFrames(mixer, engine::AudioMixer::kChunkFrames);
  EXPECT_EQ(MixFrames(mixer, 10)[0], 0.0f);
  mixer.Stop(voice);
  // A stopped voice no longer counts as playing at once, though its fade has yet to be mixed; the
  // held count is checked only after that fade and a collection.
  EXPECT_FALSE(mixer.IsPlaying(voice));
  MixFrames(mixer, engine::AudioMixer::kRampFrames);
  mixer.CollectEnded();
  EXPECT_EQ(mixer.HeldVoiceCount(), 0);
}

}  // namespace

// The mixer's ramps, heard through a looping tone: stops, pauses and resumes.
namespace {

constexpr int kRamp = engine::AudioMixer::kRampFrames;

// A tone in both sides with an offset, as recorded music has: its largest
// sample-to-sample step is its own, and a hard stop would step by far more.
std::shared_ptr<const engine::AudioClip> Tone(int frames) {
  std::vector<float> samples;
  for (int i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / 48000.0f;
    const float value = 0.01f + 0.4f * std::sin(6.2831853f * 440.0f * t) +
                        0.1f * std::sin(6.2831853f * 2637.0f * t);
    samples.insert(samples.end(), 2, value);
  }
  return std::make_shared<const engine::AudioClip>("tone", std::move(samples));
}

// Compares each sample with the one two places back, the same side of the frame before. Fewer than
// two frames give 0.
float LargestStep(const std::vector<float>& stereo) {
  float largest = 0.0f;
  for (std::size_t i = 2; i < stereo.size(); ++i)
    largest = std::max(largest, std::fabs(stereo[i] - stereo[i - 2]));
  return largest;
}

// The mix heard block after block, one recording.
class Recording {
 public:
  // The buffer holds 8192 stereo frames and does not grow, so the Mix calls on one recording must
  // not add up to more.
  explicit Recording(engine::AudioMixer& mixer) : mixer_(mixer), heard_(2 * 8192) {}
  void Mix(int frames) {
    mixer_.Mix(heard_.data() + used_, frames, 2);
    used_ += 2 * static_cast<std::size_t>(frames);
  }
  // Copies only the part mixed so far; the unused zeros behind it would look like a sudden step to
  // silence.
  [[nodiscard]] std::vector<float> Heard() const {
    return {heard_.begin(), heard_.begin() + static_cast<std::ptrdiff_t>(used_)};
  }

 private:
  engine::AudioMixer& mixer_;
  std::vector<float> heard_;
  // Counts floats, two for each frame.
  std::size_t used_ = 0;
};

// Frames from the start of `stereo` until it stays silent.
int SoundingFrames(const std::vector<float>& stereo) {
  // Starting from -1 makes a wholly silent block give 0. Silent gaps before the last sounding
  // frame are counted in.
  int last = -1;
  for (std::size_t i = 0; i < stereo.size(); ++i) {
    if (stereo[i] != 0.0f) last = static_cast<int>(i / 2);
  }
  return last + 1;
}

TEST(AudioMixerRampTest, StopsPausesAndResumesStepNoMoreThanTheToneItself) {
  const auto tone = Tone(48000);
  // The two sines move by at most about 0.023 and 0.034 a frame, so this is near 0.057, while a
  // hard stop near a peak would drop by almost 0.5.
  const float own = LargestStep(tone->Samples());
  // Events at many points of the tone's period, and across chunk edges.
  for (int offset = 0; offset < 110; offset += 7) {
    SCOPED_TRACE(offset);
    engine::AudioMixer mixer;
    const engine::VoiceId music = mixer.Start(tone, 0, 1.0f, true);
    Recording run(mixer);
    // Each pass mixes at most 3082 frames of a tone 48000 long, so the loop's seam is never
    // reached. The blocks after each event are longer than the ramp, so every fade finishes before
    // the next event.
    run.Mix(1000 + offset);
    mixer.SetPaused(true);
    run.Mix(600);
    mixer.SetPaused(false);
    run.Mix(777);
    mixer.Stop(music);
    run.Mix(600);
    const std::vector<float> heard = run.Heard();
    EXPECT_LE(LargestStep(heard), own);
    EXPECT_EQ(heard.back(), 0.0f);
  }
}

TEST(AudioMixerRampTest, AStopAndAPauseFallOverFiveMillisecondsAndAResumeRises) {
  const auto level = ConstantClip(0.5f, 48000);
  engine::AudioMixer mixer;
  const engine::VoiceId voice = mixer.Start(level, 0, 1.0f, false);
  MixFrames(mixer, 100);
  mixer.SetPaused(true);
  const std::vector<float> falling = MixFrames(mixer, 1000);
  // The fall reaches exactly zero on the ramp's last frame, so the last sounding frame is the one
  // before it.
  EXPECT_EQ(SoundingFrames(falling), kRamp - 1);
  // Half way the gain is about sin(45 degrees), giving 0.35; a straight-line fall would give 0.25
  // and fail here.
  EXPECT_GT(falling[2 * (kRamp / 2)], 0.3f) << "equal-power: at half way, still 0.7 of the level";
  mixer.SetPaused(false);
  const std::vector<float> rising = MixFrames(mixer, 1000);
  // The rise begins one step up from zero, at 0.5 * sin(90 / 240 degrees), about 0.003, and
  // reaches full level on the ramp's last frame.
  EXPECT_LT(rising[0], 0.01f);
  EXPECT_FLOAT_EQ(rising[2 * (kRamp - 1)], 0.5f);
  EXPECT_EQ(SoundingFrames(rising), 1000);

  mixer.Stop(voice);
  EXPECT_EQ(SoundingFrames(MixFrames(mixer, 1000)), kRamp - 1);
  mixer.CollectEnded();
  EXPECT_EQ(mixer.HeldVoiceCount(), 0);
  EXPECT_EQ(kRamp, 240) << "5 ms at 48 kHz";
}

TEST(AudioMixerRampTest, ACutFromOnePieceToAnotherKeepsItsPowerWithoutAStep) {
  const auto level = ConstantClip(0.5f, 48000);
  engine::AudioMixer mixer;
  const int music = mixer.GroupIndex("Music");
  const engine::VoiceId old = mixer.Start(level, music, 1.0f, true);
  MixFrames(mixer, 100);
  // As the music does when its next piece loads late: it starts at full and the
  // old one stops, in one frame.
  const engine::VoiceId next = mixer.Start(level, music, 0.0f, true);
  // Nothing is mixed between the start, the volume change and the stop, so the rise and the fall
  // begin on the same frame.
  mixer.SetVolume(next, 1.0f);
  mixer.Stop(old);
  const std::vector<float> cut = MixFrames(mixer, 1000);
  for (int i = 0; i < kRamp; ++i) {
    // The two angles always add up to a quarter turn, so one gain is the sine and the other the
    // cosine of the same angle, and their squares add up to 1. Near the middle both are about
    // 0.707, and as the two levels are equal the mix there peaks at about 0.707.
    const float oldGain = std::sin(1.5707963f * static_cast<float>(kRamp - 1 - i) / kRamp);
    const float nextGain = std::sin(1.5707963f * static_cast<float>(i + 1) / kRamp);
    ASSERT_NEAR(oldGain * oldGain + nextGain * nextGain, 1.0f, 1e-3f) << i;
    ASSERT_NEAR(cut[2 * i], 0.5f * (oldGain + nextGain), 1e-4f) << i;
  }
  EXPECT_FLOAT_EQ(cut.back(), 0.5f);
}

}  // namespace

namespace {

// Two animals' same call in one frame: each has a clip of its own over one sound.
TEST(AudioSourceTest, RepeatsOfAClipInOneFramePlayOnceAtMostThreeDecibelsLouder) {
  engine::World world;
  auto& source = world.CreateObject("Speaker").AddComponent<engine::AudioSource>();
  // The source plays into its world's own mixer, so the test pulls blocks straight from that one.
  engine::AudioMixer& mixer = engine::AudioSystem::Of(world).Mixer();
  const auto call = ConstantClip(0.25f, 4800, "Sounds/Skunk");
  // A separate clip with separate samples: it shares no pointer with the first, only the name and
  // the values.
  const auto otherSkunksCall = ConstantClip(0.25f, 4800, "Sounds/Skunk");
  const auto bunny = ConstantClip(0.1f, 4800, "Sounds/Bunny");
  const engine::VoiceId first = source.PlayOneShot(call);
  EXPECT_EQ(source.PlayOneShot(otherSkunksCall), first);
  EXPECT_EQ(source.PlayOneShot(call), first);
  EXPECT_NE(source.PlayOneShot(bunny), first);
  EXPECT_EQ(mixer.HeldVoiceCount(), 2);
  const std::vector<float> together = MixFrames(mixer, 600);
  // Three requests for the call still give 0.25 * sqrt(2), about 0.354, where three voices would
  // add up to 0.75; the other sound adds its plain 0.1.
  EXPECT_NEAR(together.front(), 0.25f * 1.41421f + 0.1f, 1e-4f)
      << "louder by 3 dB from the first sample";
  EXPECT_NEAR(together.back(), 0.25f * 1.41421f + 0.1f, 1e-4f);

  // Sharing lasts for one frame of the world, so this step lets the same clip start a new voice
  // beside the one still sounding.
  world.Step(1.0 / 30.0);
  EXPECT_NE(source.PlayOneShot(call), first) << "a frame later, a voice of its own";
  EXPECT_EQ(mixer.HeldVoiceCount(), 3);
}

}  // namespace
