/*
 * Checks recording to a WAV through whole runs of the app and through its option parser. One run
 * must give a file whose header and size match its frame count, another must exit with 1 when the
 * path cannot be written. The parser alone shows that recording needs --headless. Runs keep their
 * files in a temporary folder.
 */
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "app/app_options.h"
#include "tests/support/temp_folder.h"

namespace {

// Reads four bytes, lowest first, by shifting in the highest first: 80 BB 00 00 gives 0xBB80, or
// 48000. The cast stops bytes from 0x80 up from being sign-extended. The caller makes sure that at
// + 3 is inside `bytes`.
std::uint32_t Read32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

TEST(AudioOutTest, AHeadlessRunWritesAWavAsLongAsItsFrames) {
  testing_support::TempFolder folder{"brackenfold-audio-out"};
  const std::string command = "'" BRACKENFOLD_APP_PATH "' --headless --frames 45 --data-dir '" +
                              (folder / "data").string() + "' --audio-out '" +
                              (folder / "run.wav").string() + "' 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(folder / "run.wav", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Guards the reads below, the last of which ends at byte 43.
  ASSERT_GE(bytes.size(), 44u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(Read32(bytes, 24), 48000u);  // sample rate
  // 45 frames of 1/30 s: 1.5 s of 16-bit stereo.
  EXPECT_EQ(Read32(bytes, 40), 72000u * 4);
  // 44 + 288000 bytes: nothing may follow the samples.
  EXPECT_EQ(bytes.size(), 44u + 72000u * 4);
}

TEST(AudioOutTest, AnAudioFileThatCannotBeWrittenEndsTheRunWithOne) {
  testing_support::TempFolder folder{"brackenfold-audio-out"};
  const std::string command = "'" BRACKENFOLD_APP_PATH "' --headless --frames 3 --data-dir '" +
                              (folder / "data").string() + "' --audio-out '" +
                              (folder / "missing" / "run.wav").string() + "' 2>/dev/null";
  const int status = std::system(command.c_str());
  // std::system returns a wait status, so a normal exit is checked before its code is taken out.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

TEST(AudioOutTest, AWindowRunCannotRecordAudio) {
  const app::ParseResult parsed = app::ParseOptions({"--audio-out", "run.wav"});
  EXPECT_NE(parsed.error.find("--headless"), std::string::npos) << parsed.error;
  EXPECT_TRUE(app::ParseOptions({"--headless", "--audio-out", "run.wav"}).error.empty());
}

}  // namespace
