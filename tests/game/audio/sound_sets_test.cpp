/*
 * Checks an actor's move and jump sounds and the star chimes by measuring the loudness that comes
 * out, per side and per time window. The fixture's clips hold a constant level, so a reading tells
 * which one is sounding: 0.2 on the left is the move sound, 0.3 on the right a jump. The tests add
 * a component, run some frames so it can load, trigger sounds and read a later window. Move sounds
 * share the manager's one looping source, so one actor's stop or end could cut off another's.
 */
#include <gtest/gtest.h>

#include "engine/assets/asset_system.h"
#include "engine/audio/audio_source.h"

#include "game/audio/actor_audio.h"
#include "game/audio/playback_gains.h"
#include "game/audio/stars_audio.h"
#include "tests/game/audio/audio_scene_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using audio_scene::kLeft;
using audio_scene::kRight;

// An animal's move sound on the left, its jumps on the right; star chimes.
class SoundSetsTest : public audio_scene::AudioSceneTest {
 protected:
  SoundSetsTest() {
    Add("Sounds/Move", "move.wav", audio_scene::LevelWav(0.2f, 0.0f, 0.05));
    Add("Sounds/Jump", "jump.wav", audio_scene::LevelWav(0.0f, 0.3f, 0.5));
    Add("Sounds/Star1", "star1.wav", audio_scene::LevelWav(0.1f, 0.1f, 0.5));
    Add("Sounds/Star2", "star2.wav", audio_scene::LevelWav(0.2f, 0.2f, 0.5));
  }

  game::ActorAudio& MakeActor(bool isPlayer = false) {
    game::ActorAudioSettings settings;
    settings.moveSound = engine::AssetRef("Sounds/Move");
    settings.randomJumpSounds = {engine::AssetRef("Sounds/Jump")};
    settings.isPlayer = isPlayer;
    return world().CreateObject("Animal").AddComponent<game::ActorAudio>(std::move(settings));
  }
};

TEST_F(SoundSetsTest, TheMoveSoundLoopsUntilStoppedAndAGoingActorLeavesAnothersLoop) {
  game::ActorAudio& first = MakeActor();
  game::ActorAudio& second = MakeActor();
  Run(4);
  ASSERT_TRUE(first.IsReady() && second.IsReady());
  first.StartMoveSound();
  Run(15);  // ten times the 50 ms clip
  // At 30 frames a second the loop starts near 0.13 s. Window 4 covers 0.4 to 0.5 s, where a clip
  // played once would long have ended.
  EXPECT_NEAR(Rms(kLeft, 4), 0.2, 0.002);
  second.StartMoveSound();  // takes the one looping source over
  // The first actor goes while the source plays for the second, so its clean-up must leave that
  // loop running.
  world().Destroy(first.Owner());
  Run(6);
  // Past the 5 ms where the second's start rises as the first's falls.
  EXPECT_NEAR(Rms(kLeft, 7), 0.2, 0.002);
  second.StopMoveSound();
  Run(6);
  EXPECT_EQ(Rms(kLeft, LastWindow()), 0.0);
  EXPECT_FALSE(manager_->SoundLoopSource()->Loop());

  second.PlayRandomJumpSound();
  Run(6);
  EXPECT_NEAR(Rms(kRight, LastWindow()), 0.3, 0.002);
}

TEST_F(SoundSetsTest, AnActorThatIsThePlayerLoadsAndPlaysNothing) {
  // Counted before the actor exists, so an equal count later shows that it took no asset handle.
  const std::size_t before = world().Assets().LiveHandleCount();
  game::ActorAudio& player = MakeActor(true);
  Run(4);
  player.StartMoveSound();
  player.PlayRandomJumpSound();
  Run(4);
  EXPECT_FALSE(player.IsReady());
  EXPECT_EQ(world().Assets().LiveHandleCount(), before);
  EXPECT_EQ(Rms(kLeft, 1) + Rms(kRight, 1), 0.0);
}

TEST_F(SoundSetsTest, StarsPlayTheirEntryAndAnEmptyListSaysSo) {
  auto& stars = world().CreateObject("Stars").AddComponent<game::StarsAudio>(
      std::vector{engine::AssetRef("Sounds/Star1"), engine::AssetRef("Sounds/Star2")});
  Run(2);
  stars.PlayStar2Sound();
  stars.PlayStar3Sound();  // no third entry: nothing
  Run(4);
  // The clip's level of 0.2 is scaled by the gain looked up for its name.
  EXPECT_NEAR(Rms(kLeft, LastWindow()), 0.2 * game::PlaybackGainOf("Sounds/Star2"), 0.002);

  testing_support::LogCapture log;
  world().CreateObject("NoStars").AddComponent<game::StarsAudio>();
  // No play call is needed: the message comes from the component's own start.
  Run(1);
  EXPECT_TRUE(log.Contains("You have to add the sounds first before you can load them!"));
}

}  // namespace
