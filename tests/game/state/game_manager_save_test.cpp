#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/state/game_manager.h"
#include "game/state/save_file.h"
#include "game/state/volume_listener.h"
#include "tests/game/state/save_test_fixture.h"

namespace {

using game::GameManager;

class GameManagerSaveTest : public testing_support::SaveFolderTest {};

TEST_F(GameManagerSaveTest, AFirstStartMakesThreeEmptySlotsInTheDeviceLanguageAndWritesThem) {
  const std::vector<std::pair<const char*, int>> cases = {
      {"fr_FR.UTF-8", 14}, {"nl_NL.UTF-8", 9},  {"de_DE.UTF-8", 15}, {"es_ES.UTF-8", 34},
      {"it_IT.UTF-8", 10}, {"en_US.UTF-8", 10}, {"C", 10},
  };
  for (const auto& [locale, language] : cases) {
    SCOPED_TRACE(locale);
    std::filesystem::remove(SavePath());
    GameManager::saveslots.reset();
    SetDeviceLocale(locale);
    GameManager::LoadGame();

    ASSERT_TRUE(GameManager::saveslots);
    EXPECT_EQ(GameManager::Language(), language);
    EXPECT_EQ(GameManager::CurrentSaveSlot(), -1);
    EXPECT_EQ(GameManager::SoundVolume(), 1.0f);
    EXPECT_EQ(GameManager::MusicVolume(), 1.0f);
    ASSERT_EQ(GameManager::SaveSlots().size(), 3u);
    for (const game::LevelData& slot : GameManager::SaveSlots())
      EXPECT_EQ(slot, GameManager::CreateNewSaveSlot());
    EXPECT_FALSE(GameManager::HasNonEmptySaveslots());
    EXPECT_EQ(ReadSaveFile(), GameManager::saveslots);
  }
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(GameManagerSaveTest, ANewSlotOpensTheFirstLevelOfEveryDifficultyOnly) {
  const game::LevelData slot = GameManager::CreateNewSaveSlot();
  EXPECT_TRUE(slot.isEmpty);
  EXPECT_EQ(slot.lastLevelPlayed, 0);
  EXPECT_EQ(slot.levelsPlayed, 0);
  ASSERT_EQ(slot.starsCollected.size(), 60u);
  for (int i = 0; i < 60; ++i) EXPECT_EQ(slot.starsCollected[i], i % 12 == 0 ? 0 : -1) << i;
  EXPECT_EQ(slot.timePlayed, std::vector<int>(60, 0));
  EXPECT_EQ(slot.movesMade, std::vector<int>(60, 0));

  GameManager::LoadGame();
  GameManager::SetCurrentSaveSlot(2);
  EXPECT_EQ(GameManager::GetTotalStars(), 0);
  GameManager::SetStars(0, 3);
  GameManager::SetStars(12, 2);
  EXPECT_EQ(GameManager::GetTotalStars(), 5);
}

TEST_F(GameManagerSaveTest, TheLastLevelPlayedGivesItsDifficulty) {
  GameManager::LoadGame();
  GameManager::SetCurrentSaveSlot(0);
  const std::vector<std::pair<int, int>> cases = {{0, 0},  {11, 0}, {12, 1}, {23, 1}, {24, 2},
                                                  {35, 2}, {36, 3}, {47, 3}, {48, 4}, {59, 4}};
  for (const auto& [last, difficulty] : cases) {
    GameManager::SetLastLevelPlayed(last);
    EXPECT_EQ(GameManager::GetDifficultyFromLastLevelPlayed(), difficulty) << last;
  }
}

TEST_F(GameManagerSaveTest, ALevelCountsAsPlayedOnlyWithATimeAndNotLocked) {
  GameManager::LoadGame();
  GameManager::SetCurrentSaveSlot(0);
  GameManager::level = 0;  // open, no time yet
  EXPECT_FALSE(GameManager::HasPlayedLevelBefore());
  GameManager::SetTimePlayed(0, 40);
  EXPECT_TRUE(GameManager::HasPlayedLevelBefore());
  GameManager::level = 5;  // locked, with a time
  GameManager::SetTimePlayed(5, 40);
  EXPECT_FALSE(GameManager::HasPlayedLevelBefore());
}

TEST_F(GameManagerSaveTest, DeletingASlotClearsTheCurrentSlotOnlyWhenItIsTheOneInPlay) {
  GameManager::LoadGame();
  GameManager::SetCurrentSaveSlot(1);
  GameManager::AddToLevelsPlayed();
  GameManager::SetCurrentSaveSlot(0);
  GameManager::AddToLevelsPlayed();

  GameManager::DeleteSaveSlot(1);
  EXPECT_EQ(GameManager::CurrentSaveSlot(), 0);
  EXPECT_EQ(GameManager::SaveSlots()[1], GameManager::CreateNewSaveSlot());
  EXPECT_EQ(ReadSaveFile(), GameManager::saveslots);

  GameManager::DeleteSaveSlot(0);
  EXPECT_EQ(GameManager::CurrentSaveSlot(), -1);
  EXPECT_FALSE(GameManager::HasNonEmptySaveslots());
  EXPECT_EQ(ReadSaveFile(), GameManager::saveslots);
}

TEST_F(GameManagerSaveTest, EverySettingAndSlotChangeIsWrittenBeforeItReturns) {
  GameManager::LoadGame();
  GameManager::SetCurrentSaveSlot(0);
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"SetCurrentSaveSlot", [] { GameManager::SetCurrentSaveSlot(2); }},
      {"AddToLevelsPlayed", [] { GameManager::AddToLevelsPlayed(); }},
      {"SetLastLevelPlayed", [] { GameManager::SetLastLevelPlayed(37); }},
      {"SetSoundVolume", [] { GameManager::SetSoundVolume(0.0f); }},
      {"SetMusicVolume", [] { GameManager::SetMusicVolume(0.0f); }},
      {"SetLanguage", [] { GameManager::SetLanguage(34); }},
      {"DeleteSaveSlot", [] { GameManager::DeleteSaveSlot(0); }},
  };
  for (const auto& [name, change] : changes) {
    const std::string before = ReadBytes(SavePath());
    change();
    EXPECT_NE(ReadBytes(SavePath()), before) << name;
    EXPECT_EQ(ReadSaveFile(), GameManager::saveslots) << name;
  }
  EXPECT_EQ(GameManager::GetLevelsPlayed(2), 1);
  EXPECT_EQ(GameManager::SaveSlots()[2].lastLevelPlayed, 37);
}

TEST_F(GameManagerSaveTest, PerLevelResultsReachTheFileOnlyWithSaveGame) {
  GameManager::LoadGame();
  GameManager::SetCurrentSaveSlot(1);
  const std::string before = ReadBytes(SavePath());
  const auto modified = std::filesystem::last_write_time(SavePath());

  GameManager::SetStars(3, 2);
  GameManager::SetTimePlayed(3, 51);
  GameManager::SetMovesMade(3, 9);
  EXPECT_EQ(ReadBytes(SavePath()), before);
  EXPECT_EQ(std::filesystem::last_write_time(SavePath()), modified);
  EXPECT_EQ(GameManager::GetStars(3), 2);

  ASSERT_TRUE(GameManager::SaveGame());
  GameManager::saveslots.reset();
  GameManager::LoadGame();
  EXPECT_EQ(GameManager::GetStars(3), 2);
  EXPECT_EQ(GameManager::GetTimePlayed(3), 51);
  EXPECT_EQ(GameManager::GetMovesMade(3), 9);
}

TEST_F(GameManagerSaveTest, ARoundTripGivesAnEqualRecordAndTheSameBytes) {
  GameManager::saveslots = FullState();
  ASSERT_TRUE(GameManager::SaveGame());
  const std::string first = ReadBytes(SavePath());

  GameManager::saveslots.reset();
  GameManager::LoadGame();
  EXPECT_EQ(GameManager::saveslots, FullState());
  ASSERT_TRUE(GameManager::SaveGame());
  EXPECT_EQ(ReadBytes(SavePath()), first);
  EXPECT_EQ(FolderContents(), std::vector<std::string>{"Brackenfold.gz"});
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(GameManagerSaveTest, TheFileIsOneGzipMemberOfCompactJsonWithTheKeysInOrder) {
  GameManager::saveslots = FullState();
  GameManager::saveslots->slots.resize(1);
  ASSERT_TRUE(GameManager::SaveGame());
  const std::string bytes = ReadBytes(SavePath());
  ASSERT_GE(bytes.size(), 18u);
  EXPECT_EQ(bytes.substr(0, 3), std::string("\x1f\x8b\x08", 3));

  std::string error;
  const std::optional<std::string> text = game::SaveFile::Inflate(bytes, error);
  ASSERT_TRUE(text) << error;
  const game::LevelData& slot = GameManager::saveslots->slots[0];
  const auto list = [](const std::vector<int>& values) {
    std::string out = "[";
    for (int v : values) {
      if (out.size() > 1) out += ',';
      out += std::to_string(v);
    }
    return out + "]";
  };
  EXPECT_EQ(
      *text,
      "{\"slots\":[{\"isEmpty\":false,\"lastLevelPlayed\":59,\"levelsPlayed\":120,"
      "\"starsCollected\":" +
          list(slot.starsCollected) + ",\"timePlayed\":" + list(slot.timePlayed) +
          ",\"movesMade\":" + list(slot.movesMade) +
          "}],\"currentSaveSlot\":1,\"soundVolume\":0.0,\"musicVolume\":1.0,\"language\":15}");
}

class RecordingListener final : public game::VolumeListener {
 public:
  void HandleMusicVolume() override {
    calls.push_back("music " + std::to_string(GameManager::MusicVolume()));
  }
  void HandleSoundVolume() override {
    calls.push_back("sound " + std::to_string(GameManager::SoundVolume()));
  }
  std::vector<std::string> calls;
};

TEST_F(GameManagerSaveTest, LoadingAppliesTheMusicThenTheSoundVolumeOnceTheStateIsThere) {
  RecordingListener listener;
  GameManager::SetVolumeListener(&listener);

  GameManager::LoadGame();  // no file: a new state
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"music 1.000000", "sound 1.000000"}));

  GameManager::SetMusicVolume(0.0f);
  listener.calls.clear();
  GameManager::saveslots.reset();
  GameManager::LoadGame();  // the file that was just written
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"music 0.000000", "sound 1.000000"}));
}

TEST_F(GameManagerSaveTest, LoadingAGoodFileLeavesItAsItIs) {
  GameManager::saveslots = FullState();
  ASSERT_TRUE(GameManager::SaveGame());
  const std::string before = ReadBytes(SavePath());
  const auto modified = std::filesystem::last_write_time(SavePath());
  GameManager::saveslots.reset();
  GameManager::LoadGame();
  EXPECT_EQ(ReadBytes(SavePath()), before);
  EXPECT_EQ(std::filesystem::last_write_time(SavePath()), modified);
}

}  // namespace
