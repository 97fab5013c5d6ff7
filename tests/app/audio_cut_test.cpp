// What leaving the win screen early sounds like: Menu pressed 50 frames after
// the scripted win of the first level cuts the victory sound and the first
// star's as the title's loading cover closes. The cut is a ramp of a few
// milliseconds, so the run never steps from one sample to the next by more than
// the music does on its own.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/file_read.h"
#include "engine/audio/clip_decoder.h"

#include "tests/support/temp_folder.h"

namespace {

constexpr int kFrameSamples = 48000 / 30;  // one frame of the run, in stereo frames

std::vector<float> Decode(const std::string& path) {
  const engine::FileReadResult read = engine::ReadWholeFile(path, 64u << 20);
  EXPECT_TRUE(read.ok) << path << ": " << read.error;
  std::string error;
  const auto samples = engine::DecodeClip(read.bytes, error);
  EXPECT_TRUE(samples) << path << ": " << error;
  return samples ? *samples : std::vector<float>{};
}

// The largest change between two neighbouring samples of one side, from stereo
// frame `from` on.
float LargestStep(const std::vector<float>& stereo, std::size_t from = 0) {
  float largest = 0.0f;
  for (std::size_t i = std::max<std::size_t>(2 * from, 2); i < stereo.size(); ++i)
    largest = std::max(largest, std::fabs(stereo[i] - stereo[i - 2]));
  return largest;
}

TEST(AudioCutTest, MenuPressedFiftyFramesAfterAWinStepsNoMoreThanTheMusic) {
  testing_support::TempFolder folder{"brackenfold-audio-cut"};
  constexpr int kPressFrame = 135;  // the win's last drop is at frame 85
  {
    std::ifstream win(BRACKENFOLD_SOURCE_DIR "/tests/scripts/level1_win.txt");
    std::ofstream script(folder / "menu_after_win.txt");
    script << win.rdbuf() << kPressFrame << " press GameUI/Win/Panel/Buttons/Menu\n";
  }
  const std::string wav = (folder / "run.wav").string();
  const std::string command =
      "'" BRACKENFOLD_APP_PATH "' --headless --level 0 --frames 210 --script '" +
      (folder / "menu_after_win.txt").string() + "' --data-dir '" + (folder / "data").string() +
      "' --audio-out '" + wav + "' 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::vector<float> run = Decode(wav);
  const std::vector<float> music = Decode(BRACKENFOLD_SOURCE_DIR "/assets/audio/music/Game0.ogg");
  ASSERT_GT(run.size(), 2u * 200 * kFrameSamples);
  ASSERT_FALSE(music.empty());
  EXPECT_LE(LargestStep(run, static_cast<std::size_t>(kPressFrame) * kFrameSamples),
            LargestStep(music));
}

}  // namespace
