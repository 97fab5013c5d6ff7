// What a scripted win of the first level sounds like: the run's --audio-out WAV
// holds the difficulty's music, the level's ambience and each sound of the game at
// the frame the script makes it. A sound is found where the start of its own clip
// matches the run best once music and ambience are taken out: the clip is in
// neither.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/audio_match.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::BestMatch;
using testing_support::DecodeForMatching;
using testing_support::Match;
constexpr double kRate = testing_support::kMatchRate;
constexpr double kFrameSeconds = 1.0 / 30.0;

// The music in a run: where the piece started and how loud it plays.
struct MusicBed {
  double start = 0.0;  // seconds of the run at the piece's first sample
  double correlation = 0.0;
  double gain = 0.0;
};

// Half a second before the first touch, after the music's fade-in, nothing but
// the music sounds: that stretch of the run is found in the piece.
MusicBed FindMusic(const std::vector<float>& run, const std::vector<float>& music) {
  constexpr double kFrom = 1.0;
  constexpr double kTo = 1.3;
  const auto from = static_cast<std::size_t>(kFrom * kRate);
  const auto to = static_cast<std::size_t>(kTo * kRate);
  if (run.size() < to) return {};
  const std::vector<float> heard(run.begin() + static_cast<std::ptrdiff_t>(from),
                                 run.begin() + static_cast<std::ptrdiff_t>(to));
  const Match found = BestMatch(music, heard, 0.0, 3.0);
  MusicBed bed{kFrom - found.seconds, found.correlation, 0.0};
  const auto shift = static_cast<std::ptrdiff_t>(std::lround(found.seconds * kRate)) -
                     static_cast<std::ptrdiff_t>(from);
  double dot = 0.0;
  double energy = 0.0;
  for (std::size_t i = from; i < to; ++i) {
    const double m = music[static_cast<std::size_t>(static_cast<std::ptrdiff_t>(i) + shift)];
    dot += run[i] * m;
    energy += m * m;
  }
  bed.gain = energy > 0.0 ? dot / energy : 0.0;
  return bed;
}

// The run with the music taken out, so that quiet sounds stand out from it.
std::vector<float> WithoutMusic(std::vector<float> run, const std::vector<float>& music,
                                const MusicBed& bed) {
  const auto start = static_cast<std::ptrdiff_t>(std::lround(bed.start * kRate));
  for (std::size_t i = 0; i < run.size(); ++i) {
    const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(i) - start;
    if (at >= 0 && static_cast<std::size_t>(at) < music.size())
      run[i] -= static_cast<float>(bed.gain) * music[static_cast<std::size_t>(at)];
  }
  return run;
}

// The run with the level's ambience taken out as well. The ambience fades in under
// the music from the level's first frames, so `rest`, the run without its music,
// shows where it started; it is taken out in short blocks, each at the gain it has
// there while its fade-in goes on.
std::vector<float> WithoutAmbience(std::vector<float> run, const std::vector<float>& rest,
                                   const std::vector<float>& ambience) {
  constexpr double kHeardFrom = 1.0;
  const Match found =
      BestMatch(ambience, testing_support::Stretch(rest, kHeardFrom, 0.3), 0.0, kHeardFrom);
  const auto start = static_cast<std::ptrdiff_t>(std::lround((kHeardFrom - found.seconds) * kRate));
  const auto block = static_cast<std::size_t>(0.1 * kRate);
  for (std::size_t first = 0; first < run.size(); first += block) {
    const std::size_t last = std::min(run.size(), first + block);
    const auto sample = [&](std::size_t i) {
      const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(i) - start;
      return at >= 0 && static_cast<std::size_t>(at) < ambience.size()
                 ? static_cast<double>(ambience[static_cast<std::size_t>(at)])
                 : 0.0;
    };
    double dot = 0.0;
    double energy = 0.0;
    for (std::size_t i = first; i < last; ++i) {
      dot += rest[i] * sample(i);
      energy += sample(i) * sample(i);
    }
    const double gain = energy > 0.0 ? dot / energy : 0.0;
    for (std::size_t i = first; i < last; ++i) run[i] -= static_cast<float>(gain * sample(i));
  }
  return run;
}

class AudioOnsetTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new testing_support::TempFolder{"brackenfold-audio-onset"};
    const std::string wav = (*folder_ / "run.wav").string();
    const std::string command =
        "'" BRACKENFOLD_APP_PATH
        "' --headless --level 0 --frames 150 "
        "--script '" BRACKENFOLD_SOURCE_DIR "/tests/scripts/level1_win.txt' --data-dir '" +
        (*folder_ / "data").string() + "' --audio-out '" + wav + "' 2>/dev/null";
    status_ = std::system(command.c_str());
    run_ = new std::vector<float>(DecodeForMatching(wav));
    const std::vector<float> music = Clip("music/Game0.ogg");
    const std::vector<float> quiet = WithoutAmbience(
        *run_, WithoutMusic(*run_, music, FindMusic(*run_, music)), Clip("sounds/Background0.ogg"));
    music_ = FindMusic(quiet, music);
    sounds_ = new std::vector<float>(WithoutMusic(quiet, music, music_));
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
  static inline MusicBed music_;
  static inline int status_ = -1;
};

TEST_F(AudioOnsetTest, TheFirstDifficultysMusicPlaysFromTheLevelsStart) {
  ASSERT_EQ(status_, 0);
  EXPECT_GT(music_.correlation, 0.95);
  // Asked for as the level opens, in its first frame, at the music group's -6 dB.
  EXPECT_NEAR(music_.start, kFrameSeconds, 0.05);
  EXPECT_NEAR(music_.gain, 0.5, 0.05);
}

// Where in the run a clip's copy starts and how loud it is there.
struct Placed {
  Match match;
  double gain = 0.0;
};

// Adds `clip` times `gain` into `run` from `seconds` on (a negative gain takes it out).
void Mix(std::vector<float>& run, const std::vector<float>& clip, double seconds, double gain) {
  const auto start = static_cast<std::size_t>(std::lround(seconds * kRate));
  for (std::size_t i = 0; i < clip.size() && start + i < run.size(); ++i)
    run[start + i] += static_cast<float>(gain) * clip[i];
}

double GainAt(const std::vector<float>& run, const std::vector<float>& clip, double seconds) {
  const auto start = static_cast<std::size_t>(std::lround(seconds * kRate));
  double dot = 0.0;
  double energy = 0.0;
  for (std::size_t i = 0; i < clip.size() && start + i < run.size(); ++i) {
    dot += static_cast<double>(run[start + i]) * clip[i];
    energy += static_cast<double>(clip[i]) * clip[i];
  }
  return energy > 0.0 ? dot / energy : 0.0;
}

TEST_F(AudioOnsetTest, EachSoundStartsWithinFiftyMillisecondsOfTheFrameThatMadeIt) {
  ASSERT_EQ(status_, 0);
  ASSERT_GT(music_.correlation, 0.95);
  // A sound asked for during frame N starts at that frame's game time, N / 30 s
  // (the first frame is frame 1). The frames are the script's: the pick-up is
  // the first move of a drag, the drop its lift, a turn the lift of a tap. The
  // first drop covers the skunk, whose cloud makes the animals' effect sound; the
  // last wins the level, which sounds its victory at once.
  struct Onset {
    const char* sound;  // under assets/audio
    int frame;
  };
  const std::vector<Onset> onsets = {
      {"sounds/PickUp.ogg", 49}, {"sounds/Drop.ogg", 55}, {"sounds/Animal/Skunk.ogg", 55},
      {"sounds/Turn.ogg", 61},   {"sounds/Turn.ogg", 67}, {"sounds/Turn.ogg", 73},
      {"sounds/PickUp.ogg", 79}, {"sounds/Drop.ogg", 85}, {"sounds/Victory.ogg", 85},
  };
  // Sounds overlap (the cloud's sound runs under the turns), so each found
  // sound is taken out of the run before the next is looked for, and a second
  // pass looks for each again with all the others taken out.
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
      placed[i].match = BestMatch(rest, testing_support::Stretch(clips[i], 0.0, 0.1),
                                  expected - 0.09, expected + 0.09);
      placed[i].gain = GainAt(rest, clips[i], placed[i].match.seconds);
      Mix(rest, clips[i], placed[i].match.seconds, -placed[i].gain);
    }
  }
  for (std::size_t i = 0; i < onsets.size(); ++i) {
    SCOPED_TRACE(std::string(onsets[i].sound) + " at frame " + std::to_string(onsets[i].frame));
    EXPECT_GT(placed[i].match.correlation, 0.9) << "the sound is not there";
    EXPECT_NEAR(placed[i].match.seconds, onsets[i].frame * kFrameSeconds, 0.05);
    // Played at the level it was made at, through the sounds group at 0 dB.
    EXPECT_NEAR(placed[i].gain, 1.0, 0.1);
  }
}

}  // namespace
