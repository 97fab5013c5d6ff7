// The audio device pulls its sound from the engine's mixer, and a machine
// without sound is told of once and plays on. SDL's "dummy" driver stands in for
// a sound card; a driver name that does not exist for a machine without one.

#include "engine/backend/sdl/sdl_audio_device.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

class CountingMixer final : public engine::Mixer {
 public:
  void Mix(float* out, int frames, int channels) override {
    engine::SilentMixer{}.Mix(out, frames, channels);
    framesMixed += frames;
    lastChannels = channels;
  }
  std::atomic<long> framesMixed{0};
  std::atomic<int> lastChannels{0};
};

class AudioDriver {
 public:
  explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
  ~AudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST(SdlAudioDeviceTest, TheDevicePullsFloatStereoFromTheMixer) {
  AudioDriver dummy("dummy");
  auto mixer = std::make_shared<CountingMixer>();
  auto device = engine::SdlAudioDevice::Open(mixer);
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->Channels(), engine::SdlAudioDevice::kChannels);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (mixer->framesMixed == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GT(mixer->framesMixed, 0);
  EXPECT_EQ(mixer->lastChannels, engine::SdlAudioDevice::kChannels);
}

TEST(SdlAudioDeviceTest, NoSoundSystemIsOneLineAndNoDevice) {
  AudioDriver none("no-such-sound-system");
  testing_support::LogCapture log;
  EXPECT_EQ(engine::SdlAudioDevice::Open(std::make_shared<engine::SilentMixer>()), nullptr);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("No sound"));
}

// Sends what is written to stderr to a file while it lives.
class StderrToFile {
 public:
  explicit StderrToFile(const std::filesystem::path& file) {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ::dup2(fd, STDERR_FILENO);
    ::close(fd);
  }
  ~StderrToFile() {
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  StderrToFile(const StderrToFile&) = delete;
  StderrToFile& operator=(const StderrToFile&) = delete;

 private:
  int saved_ = -1;
};

// An ALSA that finds no sound card (here: one given an empty configuration) once
// wrote a screenful of lines of its own to stderr besides the game's one line.
TEST(SdlAudioDeviceTest, AnAlsaWithoutASoundCardWritesNothingOfItsOwn) {
  const testing_support::TempFolder folder;
  std::ofstream(folder / "empty.conf") << "";
  setenv("ALSA_CONFIG_PATH", (folder / "empty.conf").c_str(), 1);
  AudioDriver alsa("alsa");
  testing_support::LogCapture log;
  {
    const StderrToFile quiet(folder / "stderr.txt");
    EXPECT_EQ(engine::SdlAudioDevice::Open(std::make_shared<engine::SilentMixer>()), nullptr);
  }
  unsetenv("ALSA_CONFIG_PATH");
  std::ifstream in(folder / "stderr.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "");
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("No sound"));
}

}  // namespace
