#pragma once
// A headless world with an audio manager whose music and sounds are level WAVs
// the fixture writes: the menu piece sounds on the left only, the game pieces on
// the right only, so the two sides of the mix measure the two music sources apart.

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_system.h"
#include "engine/backend/frame_loop.h"
#include "engine/backend/headless/headless_backend.h"

#include "game/audio/audio_manager.h"
#include "game/state/game_manager.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_fixture.h"

namespace audio_scene {

using game::AudioManager;
using game::GameManager;

constexpr int kWindow = 4800;      // 100 ms at 48 kHz
constexpr float kMusicOn = 0.25f;  // a 0.5 piece at -6.02 dB

// A 16-bit stereo 48 kHz WAV of `seconds` holding one level on each side.
inline std::string LevelWav(float left, float right, double seconds) {
  const auto frames = static_cast<std::uint32_t>(seconds * 48000);
  std::string out = "RIFF";
  auto put = [&out](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  put(36 + frames * 4, 4);
  out += "WAVEfmt ";
  for (const auto& [value, bytes] :
       {std::pair{16u, 4}, {1u, 2}, {2u, 2}, {48000u, 4}, {192000u, 4}, {4u, 2}, {16u, 2}})
    put(value, bytes);
  out += "data";
  put(frames * 4, 4);
  for (std::uint32_t i = 0; i < frames; ++i) {
    put(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(left * 32767))), 2);
    put(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(right * 32767))), 2);
  }
  return out;
}

class AudioSceneTest : public testing_support::WorldFixture {
 protected:
  AudioSceneTest() {
    GameManager::saveslots.emplace();
    GameManager::difficulty = 0;
    Add("Music/Menu", "menu.wav", LevelWav(0.5f, 0.0f, 2.0));
    Add("Music/Game0", "game0.wav", LevelWav(0.0f, 0.5f, 2.0));
    Add("Music/Game1", "game1.wav", LevelWav(0.0f, 0.5f, 2.0));
    Add("Sounds/Button", "button.wav", LevelWav(0.25f, 0.25f, 0.2));
    Add("Sounds/Back", "back.wav", LevelWav(0.25f, 0.25f, 0.2));
    world().Assets().SetWaitForReads(true);
    backend_.SetAudioCapture(true);
    OpenEmptyScene();
    manager_ = &world().CreateObject("AudioManager").AddComponent<AudioManager>();
    manager_->HandleMusicVolume();
    manager_->HandleSoundVolume();
  }
  ~AudioSceneTest() override {
    GameManager::saveslots.reset();
    GameManager::difficulty = 0;
  }

  void Add(const std::string& key, const std::string& file, const std::string& bytes) {
    std::ofstream(folder_ / file, std::ios::binary) << bytes;
    entries_ += std::string(entries_.empty() ? "" : ",") + "\"" + key +
                "\": {\"kind\": \"sound\", \"path\": \"" + file + "\"}";
    ASSERT_TRUE(world().Assets().Catalog().ReadText(
        "{\"version\": 1, \"assets\": {" + entries_ + "}}", folder_.Path(), "test catalog"));
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) loop_.RunFrame();
  }

  // The last whole 100 ms window mixed so far.
  [[nodiscard]] int LastWindow() const {
    return static_cast<int>(backend_.CapturedAudio().size() / 2 / kWindow) - 1;
  }

  // RMS of one side over the 100 ms window that starts at `window` tenths of a second.
  [[nodiscard]] double Rms(int side, int window) const {
    const std::vector<std::int16_t>& heard = backend_.CapturedAudio();
    double sum = 0.0;
    for (int i = 0; i < kWindow; ++i) {
      const double s =
          heard.at(2 * static_cast<std::size_t>(window * kWindow + i) + side) / 32767.0;
      sum += s * s;
    }
    return std::sqrt(sum / kWindow);
  }

  testing_support::TempFolder folder_{"brackenfold-music"};
  std::string entries_;
  engine::HeadlessBackend backend_;
  engine::FrameLoop loop_{world(), backend_};
  AudioManager* manager_ = nullptr;
};

constexpr int kLeft = 0;
constexpr int kRight = 1;

}  // namespace audio_scene
