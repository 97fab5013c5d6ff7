/*
 * Drives the audio manager through whole frames of a headless world and judges it by the sound
 * that comes out. Each test makes requests, runs some frames and then reads the level of one side
 * of the captured mix: the menu piece is heard on the left and the game pieces on the right, so a
 * cross-fade shows as one side falling while the other rises. 30 frames make a second and a
 * measuring window lasts 3 of them, so window numbers follow from the frames run so far. Counts of
 * held handles and voices show that faded pieces are let go.
 */
#include "game/audio/audio_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_system.h"
#include "engine/audio/audio_clip_asset.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"

#include "game/state/game_manager.h"
#include "tests/game/audio/audio_scene_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using audio_scene::kLeft;
using audio_scene::kMusicOn;
using audio_scene::kRight;
using game::AudioManager;
using game::GameManager;
using AudioManagerTest = audio_scene::AudioSceneTest;

TEST_F(AudioManagerTest, TheFirstMusicFadesInAlongTheCurveOnTheFirstSourceAlone) {
  manager_->PlayMusicMenu();
  manager_->PlayMusicMenu();  // already chosen: changes nothing
  Run(45);
  EXPECT_EQ(manager_->CurrentMusic(), manager_->Music1());
  EXPECT_LT(Rms(kLeft, 0), 0.02);
  // The level may not drop from one window to the next during the one-second fade.
  for (int w = 1; w < 10; ++w) EXPECT_GE(Rms(kLeft, w), Rms(kLeft, w - 1)) << w;
  // The ease-in-out curve is halfway at half the second (the load takes a frame).
  EXPECT_NEAR(Rms(kLeft, 5), kMusicOn * 0.5, 0.04);
  // Window 11 starts at 1.1 s, past the fade even with the frame spent loading.
  EXPECT_NEAR(Rms(kLeft, 11), kMusicOn, 0.002);
  for (int w = 0; w < 13; ++w) EXPECT_EQ(Rms(kRight, w), 0.0) << w;
  // The repeated request must not have taken a second handle.
  EXPECT_EQ(manager_->HeldMusicHandles(), 1);
}

TEST_F(AudioManagerTest, AnotherDifficultyCrossFadesAndTheSameOneKeepsItsPieceWithoutABreak) {
  manager_->PlayMusicMenu();
  Run(45);
  manager_->PlayMusicBrackenfold(true);  // 1.5 s: Starter's piece
  Run(45);
  EXPECT_NEAR(Rms(kLeft, 15), kMusicOn, 0.002);
  EXPECT_NEAR(Rms(kRight, 15), 0.0, 0.02);
  // Windows 17 and 20 both lie inside the fade, which runs from about 1.5 s to 2.5 s.
  EXPECT_GT(Rms(kRight, 20), Rms(kRight, 17));
  EXPECT_LT(Rms(kLeft, 20), Rms(kLeft, 17));
  EXPECT_NEAR(Rms(kLeft, 26), 0.0, 0.002);
  EXPECT_NEAR(Rms(kRight, 26), kMusicOn, 0.002);
  // The menu piece is released once faded out.
  EXPECT_EQ(manager_->HeldMusicHandles(), 1);
  EXPECT_EQ(world().Assets().LiveHandleCount(), 3u);  // the piece, button and back

  manager_->PlayMusicBrackenfold(false);  // the last level played is Starter's too
  Run(30);
  // Covers 2.6 s to 3.9 s, so both sides of the request made at 3.0 s. The piece's file is 2 s
  // long and starts again within this stretch, which must not be heard as a gap either.
  for (int w = 26; w < 39; ++w) EXPECT_NEAR(Rms(kRight, w), kMusicOn, 0.002) << w;
}

TEST_F(AudioManagerTest, FourRequestsWithinOneSecondHoldTwoPiecesAtMostAndLeakNone) {
  // Voices held before the first request are not the music's, so they are subtracted below.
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
    // Four times 7 frames is 28, just under a second, so each new request lands in the middle of a
    // fade. The limits are checked after each frame, since a third piece might be held only
    // briefly.
    for (int frame = 0; frame < 7; ++frame) {
      Run(1);
      EXPECT_LE(manager_->HeldMusicHandles(), 2);
      EXPECT_LE(engine::AudioSystem::Of(world()).Mixer().HeldVoiceCount() - heldBefore, 2);
    }
  }
  // Long enough for the last fade to end and the piece it replaces to be released.
  Run(45);
  EXPECT_EQ(manager_->HeldMusicHandles(), 1);
  EXPECT_EQ(world().Assets().LiveHandleCount(), 3u);
  EXPECT_EQ(engine::AudioSystem::Of(world()).Mixer().HeldVoiceCount(), 1);
  // 73 frames have run, which is 24 whole windows and a third of another, so this is window 23.
  const int last = LastWindow();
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
  // The settings act as switches: 0.3 gives the same level as 1. For music, on means -6.0206 dB,
  // which is a factor of 0.5.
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
  // Exactly zero: -80 dB taken as a mere factor of 0.0001 would still leave the 0.5 piece at about
  // 1.6 steps of a 16-bit sample.
  EXPECT_EQ(Rms(kLeft, 13), 0.0);
  GameManager::saveslots->musicVolume = 1.0f;
  manager_->HandleMusicVolume();
  // Two windows, so that window 16 lies wholly after the switch.
  Run(6);
  EXPECT_NEAR(Rms(kLeft, 16), kMusicOn, 0.002);
  manager_->PlayButtonSound();
  Run(3);
  EXPECT_NEAR(Rms(kRight, 17), 0.25, 0.002);  // the button at 0 dB on a side the menu leaves quiet
}

// The sound tables' gains hold through the manager: a star chime plays 2 dB under
// its file, a sound without a row at the file's own level.
TEST_F(AudioManagerTest, ASoundPlaysAtItsPlaybackGainUnderItsFile) {
  Add("Sounds/Star1", "star1.wav", audio_scene::LevelWav(0.25f, 0.25f, 0.5));
  // For the star, -2 dB is a factor of about 0.794, so its 0.25 file should be heard at about
  // 0.199.
  for (const auto& [key, decibels] : {std::pair{"Sounds/Star1", -2.0f}, {"Sounds/Button", 0.0f}}) {
    auto clip = world().Assets().Load<engine::AudioClip>(engine::AssetRef{key});
    Run(2);
    ASSERT_TRUE(clip.Result()) << key;
    // The first window not yet complete, so nothing mixed for the previous key is measured again.
    const int first = LastWindow() + 1;
    manager_->PlaySound(clip.Shared());
    // Outlasts the half-second star, so it has ended before the next key is played.
    Run(45);
    double loudest = 0.0;
    // The sound may start or end partway through a window, which lowers that window's level. Even
    // the 0.2 s button fills one window completely, and the loudest finds it.
    for (int w = first; w <= LastWindow(); ++w) loudest = std::max(loudest, Rms(kRight, w));
    EXPECT_NEAR(loudest, 0.25 * std::pow(10.0, decibels / 20.0), 0.002) << key;
  }
}

TEST_F(AudioManagerTest, ASecondManagerRemovesItselfWithOneWarningAndTheFirstPlaysOn) {
  testing_support::LogCapture log;
  auto& second = world().CreateObject("Another").AddComponent<AudioManager>();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("second audio manager"));
  EXPECT_EQ(AudioManager::current.Get(), manager_);
  // Read before the next frame, after which the second manager is gone. It has withdrawn without
  // making a music source.
  EXPECT_EQ(second.Music1(), nullptr);
  Run(1);
  EXPECT_EQ(world().FindComponents<AudioManager>().size(), 1u);
  manager_->PlayMusicMenu();
  Run(40);
  // Window 12 is the last whole one of the 41 frames run, and the fade is over by then.
  EXPECT_NEAR(Rms(kLeft, 12), kMusicOn, 0.002);
}

}  // namespace
