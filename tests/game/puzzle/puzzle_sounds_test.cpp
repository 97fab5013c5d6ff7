// The puzzle's sounds in a headless world: the pieces' one-shots and each
// animal's call, every clip a level of its own so the mix tells which one sounds.

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/assets/asset_system.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/world.h"

#include "game/audio/audio_manager.h"
#include "game/audio/game_audio.h"
#include "game/audio/playback_gains.h"
#include "game/puzzle/actor_handler.h"
#include "game/puzzle/grid_actor.h"
#include "game/puzzle/piece_handler.h"
#include "game/state/game_manager.h"
#include "tests/game/audio/audio_scene_fixture.h"
#include "tests/game/puzzle/puzzle_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using game::BrackenfoldLevelData;
using PuzzleSoundsTest = testing_support::PuzzleFixture;

// The shipped table's plain domino.
constexpr int kPlainDomino = 0;

// Builds the level records for the tests below, which play the puzzle's sounds into the mixer and
// recognise each one by its loudness. Each test writes constant-level sound files to a temporary
// folder, adds them to the world's catalog under the game's own keys, and then triggers a piece or
// an animal. The catalog entries must be in place before the objects that load those sounds are
// created. After each reading the mixer is stopped and cleared, so that one sound cannot add to
// the next.
BrackenfoldLevelData Level(int columns, int rows, std::vector<int> pieces,
                           std::vector<int> skunks = {}, std::vector<int> friends = {}) {
  return {{columns, rows}, std::move(pieces), std::move(skunks), std::move(friends)};
}

TEST_F(PuzzleSoundsTest, PickingUpDroppingAndTurningAPiecePlayTheSoundSetsFirstThreeOneShots) {
  OpenPuzzle({Level(3, 3, {kPlainDomino})});
  // Each one-shot a level of its own, so the mix tells which one sounds.
  testing_support::TempFolder folder{"brackenfold-piece-sounds"};
  const std::vector<std::string> keys = {"Sounds/PickUp", "Sounds/Drop", "Sounds/Turn"};
  std::string entries;
  game::GameAudioSettings settings;
  // The other sounds are emptied so that only the three keys listed here are loaded.
  settings.undoSound = settings.victorySound = settings.loseSound = engine::AssetRef{};
  settings.oneshotSounds.clear();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string file = "shot" + std::to_string(i) + ".wav";
    // The files get the levels 0.1, 0.2 and 0.3 in the order of the keys.
    const float level = 0.1f * static_cast<float>(i + 1);
    std::ofstream(folder / file, std::ios::binary) << audio_scene::LevelWav(level, level, 0.5);
    if (i > 0) entries += ',';
    entries += "\"" + keys[i] + "\": {\"kind\": \"sound\", \"path\": \"" + file + "\"}";
    // The order matters, because the pieces' actions pick their one-shots by place in this list.
    settings.oneshotSounds.emplace_back(keys[i]);
  }
  // The catalog has to know the keys before GameAudio is created and starts to load them.
  ASSERT_TRUE(world().Assets().Catalog().ReadText("{\"version\": 1, \"assets\": {" + entries + "}}",
                                                  folder.Path(), "test catalog"));
  game::AudioManagerSettings quiet;
  quiet.soundButton = quiet.soundBack = engine::AssetRef{};
  world().CreateObject("AudioManager").AddComponent<game::AudioManager>(quiet);
  world().CreateObject("GameAudio").AddComponent<game::GameAudio>(std::move(settings));
  // A one-shot asked for before the sounds are loaded could go unheard, so the test waits here.
  StepUntil([] { return game::GameAudio::current.Get()->IsAudioReady(); }, 10);

  engine::AudioMixer& mixer = engine::AudioSystem::Of(world()).Mixer();
  // Mixes 480 stereo frames and takes the last sample as the level. It then stops every voice,
  // mixes one more frame and collects the ended voices, so the next reading holds only the next
  // sound.
  const auto heard = [&mixer] {
    std::vector<float> out(2 * 480);
    mixer.Mix(out.data(), 480, 2);
    const float level = out.back();
    mixer.StopAll();
    mixer.Mix(out.data(), 1, 2);
    mixer.CollectEnded();
    return level;
  };
  game::GridPiece& piece = Piece(0);
  piece.Hold(piece.GetTransform().Position());
  EXPECT_NEAR(heard(), 0.1f, 1e-3f);
  // Letting go follows the hold above, since a piece must be picked up before it can be dropped.
  piece.HoldCancel();
  EXPECT_NEAR(heard(), 0.2f, 1e-3f);
  piece.Tap(piece.GetTransform().Position());
  EXPECT_NEAR(heard(), 0.3f, 1e-3f);
}

TEST_F(PuzzleSoundsTest, EachAnimalCallsInItsOwnVoiceWhenACloudCoversIt) {
  // Every call a level of its own, so the mix tells whose call sounds.
  const std::vector<std::string> calls = {"Skunk", "Bunny", "Hedgehog", "Owl", "Duck", "Frog"};
  // The level follows the animal's place in the list: Skunk is 0.05, Owl, the fourth, is 0.2 and
  // Frog is 0.3.
  const auto levelOf = [&calls](const std::string& animal) {
    const auto at = std::find(calls.begin(), calls.end(), animal) - calls.begin();
    return 0.05f * static_cast<float>(at + 1);
  };
  // Heard at the call's playback gain.
  const auto heardOf = [&levelOf](const std::string& animal) {
    // The mixer applies the key's gain to the file's level, so the expected loudness is the
    // product of both.
    return levelOf(animal) * game::PlaybackGainOf("Sounds/Animal/" + animal);
  };
  // The order is that of the difficulties: entry 0 is the friendly animal of difficulty 0, and so
  // on.
  const std::vector<const char*> friends = {"Bunny", "Hedgehog", "Owl", "Duck", "Frog"};
  testing_support::TempFolder folder{"brackenfold-animal-calls"};
  std::string entries;
  for (const std::string& animal : calls) {
    const float level = levelOf(animal);
    std::ofstream(folder / (animal + ".wav"), std::ios::binary)
        << audio_scene::LevelWav(level, level, 0.5);
    entries += std::string(entries.empty() ? "" : ",") + "\"Sounds/Animal/" + animal +
               "\": {\"kind\": \"sound\", \"path\": \"" + animal + ".wav\"}";
  }
  for (int difficulty = 0; difficulty < static_cast<int>(friends.size()); ++difficulty) {
    SCOPED_TRACE(friends[static_cast<std::size_t>(difficulty)]);
    // The catalog belongs to the world, so each new world has to be given the entries again before
    // its puzzle opens.
    RestartWorld();
    ASSERT_TRUE(world().Assets().Catalog().ReadText(
        "{\"version\": 1, \"assets\": {" + entries + "}}", folder.Path(), "test catalog"));
    game::AudioManagerSettings quiet;
    quiet.soundButton = quiet.soundBack = engine::AssetRef{};
    world().CreateObject("AudioManager").AddComponent<game::AudioManager>(quiet);
    const int first = game::GameManager::LevelsPerDifficulty() * difficulty;
    // The list runs to the difficulty's first level, hence first + 1 records. Each has a skunk on
    // tile 0 and a friendly animal on tile 2.
    OpenPuzzle(std::vector<BrackenfoldLevelData>(static_cast<std::size_t>(first) + 1,
                                                 Level(3, 1, {kPlainDomino}, {0}, {2})),
               first);
    const auto& actors = *Controller().actorHandler;
    ASSERT_EQ(actors.enemyActors.size(), 1u);
    ASSERT_EQ(actors.friendlyActors.size(), 1u);
    Step(3);  // the calls stream in

    engine::AudioMixer& mixer = engine::AudioSystem::Of(world()).Mixer();
    // Sets the trigger on the animal's animator directly, without laying a piece over it, and
    // returns the left sample of the last of 480 frames. Stopping the mixer afterwards keeps the
    // friendly animal's call out of the skunk's reading.
    const auto callOf = [&](game::GridActor& actor) {
      actor.animator->SetTrigger("ChangeState");
      // The animator acts on the trigger during a step, so the call starts only after this one.
      Step(1);
      std::vector<float> out(2 * 480);
      mixer.Mix(out.data(), 480, 2);
      mixer.StopAll();
      mixer.Mix(out.data(), 1, 2);
      mixer.CollectEnded();
      return out[2 * 479];
    };
    EXPECT_NEAR(callOf(*actors.friendlyActors[0]),
                heardOf(friends[static_cast<std::size_t>(difficulty)]), 1e-3f);
    // The skunk is the same in each difficulty, so its expected call does not depend on the loop.
    EXPECT_NEAR(callOf(*actors.enemyActors[0]), heardOf("Skunk"), 1e-3f);
  }
}

}  // namespace
