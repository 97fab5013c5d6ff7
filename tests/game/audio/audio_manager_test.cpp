#include "game/audio/audio_manager.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_system.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/backend/frame_loop.h"
#include "engine/backend/headless/headless_backend.h"

#include "game/state/game_manager.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_fixture.h"

namespace {

using game::AudioManager;
using game::GameManager;

constexpr int kWindow = 4800;      // 100 ms at 48 kHz
constexpr float kMusicOn = 0.25f;  // a 0.5 piece at -6.02 dB

// A 16-bit stereo 48 kHz WAV of `seconds` holding one level on each side.
std::string LevelWav(float left, float right, double seconds) {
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

// The menu piece sounds on the left only, the game pieces on the right only, so
// the two sides of the mix measure the two music sources apart.
class AudioManagerTest : public testing_support::WorldFixture {
 protected:
  AudioManagerTest() {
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
  ~AudioManagerTest() override {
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

TEST_F(AudioManagerTest, TheFirstMusicFadesInAlongTheCurveOnTheFirstSourceAlone) {
  manager_->PlayMusicMenu();
  manager_->PlayMusicMenu();  // already chosen: changes nothing
  Run(45);
  EXPECT_EQ(manager_->CurrentMusic(), manager_->Music1());
  EXPECT_LT(Rms(kLeft, 0), 0.02);
  for (int w = 1; w < 10; ++w) EXPECT_GE(Rms(kLeft, w), Rms(kLeft, w - 1)) << w;
  // The ease-in-out curve is halfway at half the second (the load takes a frame).
  EXPECT_NEAR(Rms(kLeft, 5), kMusicOn * 0.5, 0.04);
  EXPECT_NEAR(Rms(kLeft, 11), kMusicOn, 0.002);
  for (int w = 0; w < 13; ++w) EXPECT_EQ(Rms(kRight, w), 0.0) << w;
  EXPECT_EQ(manager_->HeldMusicHandles(), 1);
}

TEST_F(AudioManagerTest, AnotherDifficultyCrossFadesAndTheSameOneKeepsItsPieceWithoutABreak) {
  manager_->PlayMusicMenu();
  Run(45);
  manager_->PlayMusicBrackenfold(true);  // 1.5 s: Starter's piece
  Run(45);
  EXPECT_NEAR(Rms(kLeft, 15), kMusicOn, 0.002);
  EXPECT_NEAR(Rms(kRight, 15), 0.0, 0.02);
  EXPECT_GT(Rms(kRight, 20), Rms(kRight, 17));
  EXPECT_LT(Rms(kLeft, 20), Rms(kLeft, 17));
  EXPECT_NEAR(Rms(kLeft, 26), 0.0, 0.002);
  EXPECT_NEAR(Rms(kRight, 26), kMusicOn, 0.002);
  // The menu piece is released once faded out.
  EXPECT_EQ(manager_->HeldMusicHandles(), 1);
  EXPECT_EQ(world().Assets().LiveHandleCount(), 3u);  // the piece, button and back

  manager_->PlayMusicBrackenfold(false);  // the last level played is Starter's too
  Run(30);
  for (int w = 26; w < 39; ++w) EXPECT_NEAR(Rms(kRight, w), kMusicOn, 0.002) << w;
}

TEST_F(AudioManagerTest, FourRequestsWithinOneSecondHoldTwoPiecesAtMostAndLeakNone) {
  const int heldBefore = engine::AudioSystem::Of(world()).Mixer().HeldVoiceCount();
  std::vector<void (*)(AudioManager&)> requests = {[](AudioManager& m) { m.PlayMusicMenu(); },
                                                   [](AudioManager& m) {
                                                     GameManager::difficulty = 0;
                                                     m.PlayMusicBrackenfold(true);
                                                   },
                                                   [](AudioManager& m) {
                                                     GameManager::difficulty = 1;
                                                     m.PlayMusicBrackenfold(true);
                                                   },
                                                   [](AudioManager& m) { m.PlayMusicMenu(); }};
  for (auto request : requests) {
    request(*manager_);
    for (int frame = 0; frame < 7; ++frame) {
      Run(1);
      EXPECT_LE(manager_->HeldMusicHandles(), 2);
      EXPECT_LE(engine::AudioSystem::Of(world()).Mixer().HeldVoiceCount() - heldBefore, 2);
    }
  }
  Run(45);
  EXPECT_EQ(manager_->HeldMusicHandles(), 1);
  EXPECT_EQ(world().Assets().LiveHandleCount(), 3u);
  EXPECT_EQ(engine::AudioSystem::Of(world()).Mixer().HeldVoiceCount(), 1);
  const int last = static_cast<int>(backend_.CapturedAudio().size() / 2 / kWindow) - 1;
  EXPECT_NEAR(Rms(kLeft, last), kMusicOn, 0.002);
  EXPECT_NEAR(Rms(kRight, last), 0.0, 0.002);
}

TEST_F(AudioManagerTest, TheVolumeSettingsSwitchTheMixersBetweenTheirOnLevelsAndSilence) {
  struct Case {
    float setting;
    float musicDecibels;
    float soundDecibels;
  };
  engine::AudioSystem& audio = engine::AudioSystem::Of(world());
  for (const Case c :
       {Case{0.0f, -80.0f, -80.0f}, Case{1.0f, -6.0206f, 0.0f}, Case{0.3f, -6.0206f, 0.0f}}) {
    GameManager::saveslots->musicVolume = c.setting;
    GameManager::saveslots->soundVolume = c.setting;
    manager_->HandleMusicVolume();
    manager_->HandleSoundVolume();
    EXPECT_NEAR(*audio.Group("Music").GetFloat("Volume"), c.musicDecibels, 1e-4f) << c.setting;
    EXPECT_NEAR(*audio.Group("Sounds").GetFloat("Volume"), c.soundDecibels, 1e-4f) << c.setting;
  }
  // Heard: muted music, then on at half the sounds' level.
  GameManager::saveslots->musicVolume = 0.0f;
  manager_->HandleMusicVolume();
  manager_->PlayMusicMenu();
  Run(45);
  EXPECT_EQ(Rms(kLeft, 13), 0.0);
  GameManager::saveslots->musicVolume = 1.0f;
  manager_->HandleMusicVolume();
  Run(6);
  EXPECT_NEAR(Rms(kLeft, 16), kMusicOn, 0.002);
  manager_->PlayButtonSound();
  Run(3);
  EXPECT_NEAR(Rms(kRight, 17), 0.25, 0.002);  // the button at 0 dB on a side the menu leaves quiet
}

TEST_F(AudioManagerTest, ASecondManagerRemovesItselfWithOneWarningAndTheFirstPlaysOn) {
  testing_support::LogCapture log;
  auto& second = world().CreateObject("Another").AddComponent<AudioManager>();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("second audio manager"));
  EXPECT_EQ(AudioManager::current.Get(), manager_);
  EXPECT_EQ(second.Music1(), nullptr);
  Run(1);
  EXPECT_EQ(world().FindComponents<AudioManager>().size(), 1u);
  manager_->PlayMusicMenu();
  Run(40);
  EXPECT_NEAR(Rms(kLeft, 12), kMusicOn, 0.002);
}

}  // namespace
