#include "game/audio/game_audio.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_system.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"

#include "tests/game/audio/audio_scene_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using audio_scene::kLeft;
using audio_scene::kRight;

// The puzzle's sound set beside the manager: pick-up sounds on the left, drop on
// the right, the Starter background loop on both sides.
class GameAudioTest : public audio_scene::AudioSceneTest {
 protected:
  GameAudioTest() {
    Add("Sounds/PickUp", "pickup.wav", audio_scene::LevelWav(0.3f, 0.0f, 0.5));
    Add("Sounds/Drop", "drop.wav", audio_scene::LevelWav(0.0f, 0.3f, 0.5));
    Add("Sounds/Background0", "background0.wav", audio_scene::LevelWav(0.2f, 0.2f, 1.0));
  }

  game::GameAudio& MakeSet(const char* name = "GameAudio") {
    game::GameAudioSettings settings;
    settings.oneshotSounds = {engine::AssetRef("Sounds/PickUp"), engine::AssetRef("Sounds/Drop")};
    settings.backgroundSounds = {engine::AssetRef("Sounds/Background0")};
    settings.undoSound = settings.victorySound = settings.loseSound = engine::AssetRef{};
    return world().CreateObject(name).AddComponent<game::GameAudio>(std::move(settings));
  }
};

TEST_F(GameAudioTest, OneShotsPlayByIndexOnceLoadedAndNothingBefore) {
  testing_support::LogCapture log;
  game::GameAudio& set = MakeSet();
  set.PlayOneShotSound(0);  // not loaded yet: nothing, and no error
  Run(3);
  ASSERT_TRUE(set.IsAudioReady());
  EXPECT_EQ(Rms(kLeft, 0), 0.0);
  set.PlayOneShotSound(1);
  set.PlayOneShotSound(7);  // no such entry
  Run(3);
  EXPECT_NEAR(Rms(kRight, 1), 0.3, 0.002);
  EXPECT_EQ(Rms(kLeft, 1), 0.0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(GameAudioTest, ASetThatGoesStopsOnlyItsOwnSounds) {
  game::GameAudio& set = MakeSet();
  Run(3);
  set.PlayOneShotSound(0);      // the set's pick-up, left
  manager_->PlayButtonSound();  // the interface's button, both sides
  Run(1);
  world().Destroy(set.Owner());
  Run(5);
  // From 0.2 s: the button (0.25 on both sides) plays on, the pick-up has stopped.
  EXPECT_NEAR(Rms(kRight, 2), 0.25, 0.002);
  EXPECT_NEAR(Rms(kLeft, 2), 0.25, 0.002);
  Run(10);
  EXPECT_EQ(world().Assets().LiveHandleCount(), 2u);  // the manager's button and back only
}

TEST_F(GameAudioTest, TheBackgroundFadesInAndOutAndASecondRequestDuringTheLoadFadesOut) {
  game::GameAudio& set = MakeSet();
  Run(3);
  set.HandleBackgroundSound();
  Run(50);  // past the 1.5 s fade-in
  EXPECT_NEAR(Rms(kLeft, 16), 0.2, 0.002);
  set.HandleBackgroundSound();
  Run(30);  // past the 0.9 s fade-out
  EXPECT_FALSE(set.BackgroundSource()->IsPlaying());
  EXPECT_EQ(set.BackgroundSource()->Clip(), nullptr);
  EXPECT_EQ(world().Assets().LiveHandleCount(), 3u);  // the one-shot list, button and back

  // The first request's load is slow; the second, before it is in, fades out.
  world().Assets().Catalog().SetDelay("Sounds/Background0", {.frames = 10});
  set.HandleBackgroundSound();
  Run(2);
  set.HandleBackgroundSound();
  Run(60);
  EXPECT_FALSE(set.BackgroundSource()->IsPlaying());
  EXPECT_EQ(world().Assets().LiveHandleCount(), 3u);
  const int last = LastWindow();
  EXPECT_EQ(Rms(kLeft, last), 0.0);
}

TEST_F(GameAudioTest, ADifficultyWithoutABackgroundLoopPlaysNone) {
  game::GameManager::difficulty = 4;
  testing_support::LogCapture log;
  game::GameAudio& set = MakeSet();
  Run(3);
  set.HandleBackgroundSound();
  Run(50);
  EXPECT_FALSE(set.BackgroundSource()->IsPlaying());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
