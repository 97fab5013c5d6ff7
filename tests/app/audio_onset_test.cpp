// What a scripted win of the first level sounds like: the run's --audio-out WAV
// holds the difficulty's music, its background loop and each sound of the game
// at the frame the script makes it. A sound is found where the start of its own
// clip matches the run best, which the beds under it barely disturb: the clip
// is in neither.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "game/audio/playback_gains.h"
#include "tests/support/audio_match.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::BestMatch;
using testing_support::DecodeForMatching;
using testing_support::Match;
using testing_support::Stretch;

constexpr double kRate = testing_support::kMatchRate;
constexpr double kFrameSeconds = 1.0 / 30.0;

// A clip that plays under the whole run (the difficulty's music, the level's
// background loop): where it started and how loud it plays.
struct Bed {
  double start = 0.0;  // seconds of the run at the clip's first sample
  double correlation = 0.0;
  double gain = 0.0;
};

// In the third of a second before the first touch nothing but the two beds
// sounds: the music, its fade-in over, and the background loop, still fading in.
constexpr double kQuietFrom = 1.0;
constexpr double kQuietTo = 1.3;

// How loud `clip`, started at `start` seconds, sounds in [from, to) of `run`.
double GainOver(const std::vector<float>& run, const std::vector<float>& clip, double start,
                double from, double to) {
  const auto first = static_cast<std::ptrdiff_t>(std::lround(from * kRate));
  const auto last = std::min(static_cast<std::ptrdiff_t>(std::lround(to * kRate)),
                             static_cast<std::ptrdiff_t>(run.size()));
  const auto shift = static_cast<std::ptrdiff_t>(std::lround(start * kRate));
  double dot = 0.0;
  double energy = 0.0;
  for (std::ptrdiff_t i = std::max<std::ptrdiff_t>(first, 0); i < last; ++i) {
    const std::ptrdiff_t at = i - shift;
    if (at < 0 || at >= static_cast<std::ptrdiff_t>(clip.size())) continue;
    const double c = clip[static_cast<std::size_t>(at)];
    dot += run[static_cast<std::size_t>(i)] * c;
    energy += c * c;
  }
  return energy > 0.0 ? dot / energy : 0.0;
}

// The quiet stretch of the run found in the first seconds of `clip`.
Bed FindBed(const std::vector<float>& run, const std::vector<float>& clip) {
  const auto from = static_cast<std::size_t>(kQuietFrom * kRate);
  const auto to = static_cast<std::size_t>(kQuietTo * kRate);
  if (run.size() < to) return {};
  const std::vector<float> heard(run.begin() + static_cast<std::ptrdiff_t>(from),
                                 run.begin() + static_cast<std::ptrdiff_t>(to));
  const Match found = BestMatch(clip, heard, 0.0, 3.0);
  const double start = kQuietFrom - found.seconds;
  return {start, found.correlation, GainOver(run, clip, start, kQuietFrom, kQuietTo)};
}

// Adds `clip` times `gain` into `run` from `start` seconds on (a negative gain
// takes it out).
void Mix(std::vector<float>& run, const std::vector<float>& clip, double start, double gain) {
  const auto shift = static_cast<std::ptrdiff_t>(std::lround(start * kRate));
  for (std::size_t i = 0; i < run.size(); ++i) {
    const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(i) - shift;
    if (at >= 0 && static_cast<std::size_t>(at) < clip.size())
      run[i] += static_cast<float>(gain) * clip[static_cast<std::size_t>(at)];
  }
}

std::vector<float> Without(std::vector<float> run, const std::vector<float>& clip, double start,
                           double gain) {
  Mix(run, clip, start, -gain);
  return run;
}

// Both beds sound in the quiet stretch, so each is found with the other taken
// out; the louder music is found first, roughly, to find the loop under it.
// The loop fades in over its first 1.5 s; it is taken out at the level it
// keeps from then on, which is measured there, sounds and all: they do not
// look like the loop.
struct Beds {
  Bed music;
  Bed loop;
  double loopGain = 0.0;  // once its fade is over
};

Beds FindBeds(const std::vector<float>& run, const std::vector<float>& music,
              const std::vector<float>& loop) {
  const Bed roughMusic = FindBed(run, music);
  const Bed roughLoop = FindBed(Without(run, music, roughMusic.start, roughMusic.gain), loop);
  Beds beds;
  beds.music = FindBed(Without(run, loop, roughLoop.start, roughLoop.gain), music);
  const std::vector<float> withoutMusic = Without(run, music, beds.music.start, beds.music.gain);
  beds.loop = FindBed(withoutMusic, loop);
  const double fadeOver = beds.loop.start + 1.5 + kFrameSeconds;
  beds.loopGain = GainOver(withoutMusic, loop, beds.loop.start, fadeOver,
                           static_cast<double>(run.size()) / kRate);
  return beds;
}

// The loudest of what is left of the run in blocks of a tenth of a second from
// `from` on, as a share of what the run holds there, and where it is.
struct Leftover {
  double share = 0.0;
  double seconds = 0.0;
};

Leftover LoudestLeftover(const std::vector<float>& left, const std::vector<float>& run,
                         double from) {
  const auto block = static_cast<std::size_t>(0.1 * kRate);
  Leftover loudest;
  for (auto first = static_cast<std::size_t>(from * kRate);
       first + block <= std::min(left.size(), run.size()); first += block) {
    double leftEnergy = 0.0;
    double runEnergy = 0.0;
    for (std::size_t i = first; i < first + block; ++i) {
      leftEnergy += static_cast<double>(left[i]) * left[i];
      runEnergy += static_cast<double>(run[i]) * run[i];
    }
    const double share = runEnergy > 0.0 ? leftEnergy / runEnergy : 0.0;
    if (share > loudest.share) loudest = {share, static_cast<double>(first) / kRate};
  }
  return loudest;
}

class AudioOnsetTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new testing_support::TempFolder{"brackenfold-audio-onset"};
    const std::string wav = (*folder_ / "run.wav").string();
    // Long enough for the win to be heard out: the last star's sound ends just
    // before 8 s.
    const std::string command =
        "'" BRACKENFOLD_APP_PATH
        "' --headless --level 0 --frames 240 "
        "--script '" BRACKENFOLD_SOURCE_DIR "/tests/scripts/level1_win.txt' --data-dir '" +
        (*folder_ / "data").string() + "' --audio-out '" + wav + "' 2>/dev/null";
    status_ = std::system(command.c_str());
    run_ = new std::vector<float>(DecodeForMatching(wav));
    const std::vector<float> music = Clip("music/Game0.ogg");
    const std::vector<float> loop = Clip("sounds/Background0.ogg");
    beds_ = FindBeds(*run_, music, loop);
    sounds_ =
        new std::vector<float>(Without(Without(*run_, music, beds_.music.start, beds_.music.gain),
                                       loop, beds_.loop.start, beds_.loopGain));
  }
  static void TearDownTestSuite() {
    delete sounds_;
    delete run_;
    delete folder_;
  }

  static std::vector<float> Clip(const std::string& path) {
    return DecodeForMatching(BRACKENFOLD_SOURCE_DIR "/assets/audio/" + path);
  }

  static inline testing_support::TempFolder* folder_ = nullptr;
  static inline std::vector<float>* run_ = nullptr;
  static inline std::vector<float>* sounds_ = nullptr;
  static inline Beds beds_;
  static inline int status_ = -1;
};

TEST_F(AudioOnsetTest, TheFirstDifficultysMusicPlaysFromTheLevelsStart) {
  ASSERT_EQ(status_, 0);
  EXPECT_GT(beds_.music.correlation, 0.95);
  // Asked for as the level opens, in its first frame, at the music group's -6 dB.
  EXPECT_NEAR(beds_.music.start, kFrameSeconds, 0.05);
  EXPECT_NEAR(beds_.music.gain, 0.5, 0.05);
}

TEST_F(AudioOnsetTest, TheDifficultysBackgroundLoopFadesInUnderTheMusic) {
  ASSERT_EQ(status_, 0);
  EXPECT_GT(beds_.loop.correlation, 0.95);
  // Asked for at the end of the first frame, once the interface is set up: its
  // clip loads then and sounds from the second.
  EXPECT_NEAR(beds_.loop.start, 2 * kFrameSeconds, 0.05);
  // Still fading in just before the first touch; whole once its fade is over,
  // through the sounds group at 0 dB.
  EXPECT_LT(beds_.loop.gain, beds_.loopGain - 0.1);
  EXPECT_NEAR(beds_.loopGain, 1.0, 0.1);
}

// Where in the run a clip's copy starts and how loud it is there.
struct Placed {
  Match match;
  double gain = 0.0;
};

TEST_F(AudioOnsetTest, EachSoundStartsWithinFiftyMillisecondsOfTheFrameThatMadeIt) {
  ASSERT_EQ(status_, 0);
  ASSERT_GT(beds_.music.correlation, 0.95);
  ASSERT_GT(beds_.loop.correlation, 0.95);
  // A sound asked for during frame N starts at that frame's game time, N / 30 s
  // (the first frame is frame 1). The frames are the script's: the pick-up is
  // the first move of a drag, the drop its lift, a turn the lift of a tap. The
  // first drop covers the skunk, whose cloud makes the animals' effect sound;
  // the last solves the board, which plays the victory sound. The win's popup
  // opens 45 frames later, at frame 130, and a second after that its stars
  // pop one by one, each for 0.3 s and a frame.
  struct Onset {
    const char* sound;  // under assets/audio
    int frame;

    // Its catalog key: "sounds/Animal/Skunk.ogg" is "Sounds/Animal/Skunk".
    [[nodiscard]] std::string Key() const {
      std::string key = sound;
      key.front() = 'S';
      key.resize(key.size() - std::string_view(".ogg").size());
      return key;
    }
  };
  const std::vector<Onset> onsets = {
      {"sounds/Turn.ogg", 43},         {"sounds/PickUp.ogg", 49}, {"sounds/Drop.ogg", 55},
      {"sounds/Animal/Skunk.ogg", 55}, {"sounds/Turn.ogg", 61},   {"sounds/Turn.ogg", 67},
      {"sounds/Turn.ogg", 73},         {"sounds/PickUp.ogg", 79}, {"sounds/Drop.ogg", 85},
      {"sounds/Victory.ogg", 85},      {"sounds/Star1.ogg", 160}, {"sounds/Star2.ogg", 170},
      {"sounds/Star3.ogg", 180},
  };
  // Sounds overlap (the cloud's sound runs under the turns, the victory sound
  // starts with the last drop), so each found sound is taken out of the run
  // before the next is looked for, and a second pass looks for each again with
  // all the others taken out.
  std::vector<float> rest = *sounds_;
  std::vector<std::vector<float>> clips;
  for (const Onset& onset : onsets) clips.push_back(Clip(onset.sound));
  std::vector<Placed> placed(onsets.size());
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < onsets.size(); ++i) {
      ASSERT_FALSE(clips[i].empty()) << onsets[i].sound;
      if (pass > 0) Mix(rest, clips[i], placed[i].match.seconds, placed[i].gain);
      const double expected = onsets[i].frame * kFrameSeconds;
      // Searched well beyond the tolerance, so that a late sound fails rather
      // than goes unfound, but within the six frames between two taps.
      placed[i].match =
          BestMatch(rest, Stretch(clips[i], 0.0, 0.1), expected - 0.09, expected + 0.09);
      const double start = placed[i].match.seconds;
      placed[i].gain = GainOver(rest, clips[i], start, start,
                                start + static_cast<double>(clips[i].size()) / kRate);
      Mix(rest, clips[i], start, -placed[i].gain);
    }
  }
  for (std::size_t i = 0; i < onsets.size(); ++i) {
    SCOPED_TRACE(std::string(onsets[i].sound) + " at frame " + std::to_string(onsets[i].frame));
    EXPECT_GT(placed[i].match.correlation, 0.9) << "the sound is not there";
    EXPECT_NEAR(placed[i].match.seconds, onsets[i].frame * kFrameSeconds, 0.05);
    // Played at its playback gain, through the sounds group at 0 dB.
    EXPECT_NEAR(placed[i].gain, game::PlaybackGainOf(onsets[i].Key()), 0.1);
  }
  // With the beds and every sound above taken out, next to nothing is left: a
  // sound missing from the table would be. (What is left before the loop's
  // fade is over is the loop taken out at its whole level.)
  const Leftover left = LoudestLeftover(rest, *run_, kQuietFrom);
  EXPECT_LT(left.share, 0.1) << "something else sounds at " << left.seconds << " s";
}

}  // namespace
