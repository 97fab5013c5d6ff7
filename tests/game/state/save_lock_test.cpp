// Two copies of the game on one data folder. The lock belongs to the open file, so
// a second Take in this process stands for the other copy.

#include "game/state/save_lock.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/state/game_manager.h"
#include "game/state/save_file.h"
#include "game/state/volume_listener.h"
#include "tests/game/state/save_test_fixture.h"
#include "tests/support/platform_limits.h"
#include "tests/support/scripted_save_locks.h"

namespace {

using game::GameManager;
using game::SaveLock;

class SaveLockTest : public testing_support::SaveFolderTest {};

TEST_F(SaveLockTest, OneHolderAtATimeAndTheLockGoesWithItsHolder) {
  SKIP_WITHOUT_FILE_LOCKS();
  // This scope is the point of the test: when it ends, first is destroyed and its lock goes, so
  // the Take of the same path after the block gets Held.
  const std::filesystem::path file = folder() / "some.lock";
  {
    const SaveLock first = SaveLock::Take(file);
    EXPECT_EQ(first.state(), SaveLock::State::Held);
    EXPECT_EQ(SaveLock::Take(file).state(), SaveLock::State::HeldElsewhere);

    SaveLock moved = SaveLock::Take(folder() / "other.lock");
    // Move assignment has two duties, checked one by one below: the lock moved held before must be
    // released, so other.lock can be taken again, and the new one must arrive still locked, so
    // third.lock is refused.
    moved = SaveLock::Take(folder() / "third.lock");  // lets go of other.lock
    EXPECT_EQ(SaveLock::Take(folder() / "other.lock").state(), SaveLock::State::Held);
    EXPECT_EQ(SaveLock::Take(folder() / "third.lock").state(), SaveLock::State::HeldElsewhere);
  }
  EXPECT_EQ(SaveLock::Take(file).state(), SaveLock::State::Held);
}

TEST_F(SaveLockTest, ALinkAtTheLockPathIsNotFollowed) {
  const std::filesystem::path target = folder() / "target";
  WriteBytes(target, "untouched");
  // Opening through the link would reach target. The refusal must come back as Failed with an
  // error set, not as HeldElsewhere, and target must keep its bytes.
  std::filesystem::create_symlink(target, folder() / "some.lock");
  const SaveLock lock = SaveLock::Take(folder() / "some.lock");
  EXPECT_EQ(lock.state(), SaveLock::State::Failed);
  EXPECT_TRUE(lock.error());
  EXPECT_EQ(ReadBytes(target), "untouched");
}

TEST_F(SaveLockTest, TheGameHoldsTheLockFromItsLoadOn) {
  SKIP_WITHOUT_FILE_LOCKS();
  GameManager::LoadGame();
  EXPECT_EQ(SaveLock::Take(GameManager::SaveLockPath()).state(), SaveLock::State::HeldElsewhere);
  // Only the state is dropped here; the lock stays with the game. A second Take in this process is
  // refused, so a LoadGame that tried to take the lock again would be turned away by its own and
  // log a warning. The empty log rules that out.
  GameManager::saveslots.reset();
  GameManager::LoadGame();  // a second load in the same run keeps the lock it has
  EXPECT_TRUE(log.Lines().empty());
  GameManager::UnloadGame();
  EXPECT_EQ(SaveLock::Take(GameManager::SaveLockPath()).state(), SaveLock::State::Held);
}

TEST_F(SaveLockTest, ASecondCopyOnTheSameFolderPlaysOnWithoutWriting) {
  SKIP_WITHOUT_FILE_LOCKS();
  const std::string good = game::SaveFile::Encode(FullState());
  const struct {
    const char* name;
    std::function<void()> prepare;
    std::vector<std::string> files;
  } cases[] = {
      {"a good save", [&] { WriteBytes(SavePath(), good); }, {"Brackenfold.gz"}},
      {"no save yet", [] {}, {}},
      {"a damaged save", [&] { WriteBytes(SavePath(), "damaged"); }, {"Brackenfold.gz"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(SavePath());
    c.prepare();
    const std::string before = ReadBytes(SavePath());
    const SaveLock otherCopy = SaveLock::Take(GameManager::SaveLockPath());
    ASSERT_EQ(otherCopy.state(), SaveLock::State::Held);
    GameManager::UnloadGame();
    log.Clear();

    GameManager::LoadGame();

    ASSERT_TRUE(GameManager::saveslots);
    if (before == good) {
      EXPECT_EQ(GameManager::saveslots, FullState());
    } else {
      EXPECT_EQ(GameManager::SaveSlots(),
                std::vector<game::LevelData>(3, GameManager::CreateNewSaveSlot()));
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("Another copy of the game is using the data folder"));
    EXPECT_EQ(GameManager::TakeSaveProblemToTell(), game::SaveProblem::HeldElsewhere);
    const std::size_t lines = log.Lines().size();
    GameManager::SetCurrentSaveSlot(2);
    GameManager::SetLanguage(34);
    EXPECT_FALSE(GameManager::SaveGame());
    EXPECT_EQ(GameManager::Language(), 34);
    EXPECT_EQ(log.Lines().size(), lines);
    EXPECT_EQ(GameManager::TakeSaveProblemToTell(), std::nullopt);
    EXPECT_EQ(FolderContents(), c.files);
    EXPECT_EQ(ReadBytes(SavePath()), before);
  }
}

// Counts the asks to apply the volumes.
class CountingListener final : public game::VolumeListener {
 public:
  void HandleMusicVolume() override { ++music; }
  void HandleSoundVolume() override { ++sound; }
  int music = 0;
  int sound = 0;
};

// What both copies start from: slot 0 in play with four levels won, German.
game::SaveSlots SharedStart() {
  game::SaveSlots state;
  for (int i = 0; i < 3; ++i) state.slots.push_back(GameManager::CreateNewSaveSlot());
  game::LevelData& slot = state.slots[0];
  slot.isEmpty = false;
  slot.lastLevelPlayed = 3;
  slot.levelsPlayed = 4;
  for (int level = 0; level < 4; ++level) {
    slot.starsCollected[level] = 1;
    slot.timePlayed[level] = 50;
    slot.movesMade[level] = 10;
  }
  slot.starsCollected[4] = 0;
  state.currentSaveSlot = 0;
  state.language = 15;
  return state;
}

TEST_F(SaveLockTest, ASecondCopyThatGetsTheLockLateTakesInTheOtherCopysProgressBeforeItSaves) {
  SKIP_WITHOUT_FILE_LOCKS();
  const game::SaveSlots start = SharedStart();
  WriteBytes(SavePath(), game::SaveFile::Encode(start));
  std::optional<SaveLock> firstCopy = SaveLock::Take(GameManager::SaveLockPath());
  ASSERT_EQ(firstCopy->state(), SaveLock::State::Held);
  CountingListener listener;
  GameManager::SetVolumeListener(&listener);
  GameManager::LoadGame();
  ASSERT_EQ(GameManager::saveslots, start);

  // This copy: level 1 again, faster but with more moves, the music off.
  GameManager::SetStars(1, 3);
  GameManager::SetTimePlayed(1, 20);
  GameManager::SetMovesMade(1, 12);
  GameManager::AddToLevelsPlayed();
  GameManager::SetMusicVolume(0.0f);
  EXPECT_FALSE(GameManager::SaveGame()) << "the first copy still holds the folder";
  // The first copy: level 1 in fewer moves, level 4 won, slot 2 begun, in Dutch, the
  // sound off; then it ends.
  game::SaveSlots first = start;
  first.slots[0].starsCollected[1] = 2;
  first.slots[0].timePlayed[1] = 30;
  first.slots[0].movesMade[1] = 8;
  first.slots[0].starsCollected[4] = 3;
  first.slots[0].timePlayed[4] = 40;
  first.slots[0].movesMade[4] = 9;
  first.slots[0].starsCollected[5] = 0;
  first.slots[0].levelsPlayed = 6;
  first.slots[0].lastLevelPlayed = 4;
  first.slots[2].isEmpty = false;
  first.slots[2].starsCollected[0] = 1;
  first.currentSaveSlot = 2;
  first.language = 9;
  first.soundVolume = 0.0f;
  WriteBytes(SavePath(), game::SaveFile::Encode(first));
  firstCopy.reset();
  listener.music = listener.sound = 0;
  log.Clear();

  ASSERT_TRUE(GameManager::SaveGame());

  game::SaveSlots merged = first;
  merged.slots[0].starsCollected[1] = 3;
  merged.slots[0].timePlayed[1] = 20;
  merged.slots[0].levelsPlayed = 7;  // the first copy's six and this one's win
  merged.musicVolume = 0.0f;         // changed here since the start
  EXPECT_EQ(GameManager::saveslots, merged);
  EXPECT_EQ(ReadSaveFile(), merged);
  EXPECT_EQ(listener.music, 1) << "the merged settings are applied";
  EXPECT_EQ(listener.sound, 1);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("has taken in its progress")) << log.Lines()[0].text;
  EXPECT_EQ(SaveLock::Take(GameManager::SaveLockPath()).state(), SaveLock::State::HeldElsewhere)
      << "this copy holds the folder now";
  // From now on it saves as the only copy does.
  GameManager::SetSoundVolume(1.0f);
  EXPECT_EQ(ReadSaveFile()->soundVolume, 1.0f);
}

TEST_F(SaveLockTest, ALateLockOnAFileThatCannotBeReadSavesNothingAndOnNoFileSavesAll) {
  SKIP_WITHOUT_FILE_LOCKS();
  const struct {
    const char* name;
    std::function<void()> firstCopyLeaves;
    bool saves;
  } cases[] = {
      {"a damaged file", [&] { WriteBytes(SavePath(), "damaged"); }, false},
      {"a file too large to be a save",
       [&] { WriteBytes(SavePath(), std::string(game::SaveFile::kMaxFileBytes + 1, 'x')); }, false},
      {"no file", [&] { std::filesystem::remove(SavePath()); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(SavePath(), game::SaveFile::Encode(SharedStart()));
    GameManager::UnloadGame();
    std::optional<SaveLock> firstCopy = SaveLock::Take(GameManager::SaveLockPath());
    GameManager::LoadGame();
    ASSERT_EQ(GameManager::TakeSaveProblemToTell(), game::SaveProblem::HeldElsewhere);
    GameManager::SetStars(4, 2);
    c.firstCopyLeaves();
    const std::string left = ReadBytes(SavePath());
    firstCopy.reset();

    EXPECT_EQ(GameManager::SaveGame(), c.saves);

    EXPECT_EQ(GameManager::GetStars(4), 2) << "the game goes on with what it has";
    if (c.saves) {
      EXPECT_EQ(ReadSaveFile(), GameManager::saveslots);
      EXPECT_EQ(GameManager::TakeSaveProblemToTell(), std::nullopt);
    } else {
      EXPECT_EQ(ReadBytes(SavePath()), left) << "left for a later start";
      EXPECT_EQ(GameManager::TakeSaveProblemToTell(), game::SaveProblem::CannotSave);
      GameManager::SetLanguage(9);
      EXPECT_EQ(ReadBytes(SavePath()), left);
    }
  }
}

// The browser's lock is no file in the data folder: whoever keeps the lock, the game
// writes nothing while another holds it, tells the player that keeper's reason, and
// once it gets the lock takes in what the other left before it writes.
TEST_F(SaveLockTest, ALockKeptOutsideTheFolderGuardsTheSaveTheSameWay) {
  const game::SaveSlots start = SharedStart();
  WriteBytes(SavePath(), game::SaveFile::Encode(start));
  testing_support::ScriptedSaveLocks locks(game::SaveProblem::OpenInOtherTab);
  locks.answer = {SaveLock::State::HeldElsewhere, {}};
  GameManager::LoadGame();
  EXPECT_EQ(locks.lastFile, GameManager::SaveLockPath());
  EXPECT_FALSE(std::filesystem::exists(GameManager::SaveLockPath()));
  EXPECT_EQ(GameManager::TakeSaveProblemToTell(), game::SaveProblem::OpenInOtherTab);
  GameManager::SetStars(4, 2);
  EXPECT_FALSE(GameManager::SaveGame());
  EXPECT_EQ(ReadSaveFile(), start);

  game::SaveSlots other = start;
  other.slots[0].starsCollected[5] = 3;
  other.language = 9;
  WriteBytes(SavePath(), game::SaveFile::Encode(other));
  locks.answer = {SaveLock::State::Held, {}};
  ASSERT_TRUE(GameManager::SaveGame());
  game::SaveSlots merged = other;
  merged.slots[0].starsCollected[4] = 2;
  EXPECT_EQ(ReadSaveFile(), merged);
  GameManager::UnloadGame();
  EXPECT_EQ(locks.releases, 1);
}

// Only a lock that another copy holds stops the saves: one that cannot be had at all
// (a browser that shares no lock between its tabs) is said once, and the only copy
// saves.
TEST_F(SaveLockTest, ALockThatCannotBeUsedIsNoReasonToStopSaving) {
  testing_support::ScriptedSaveLocks locks(game::SaveProblem::OpenInOtherTab);
  locks.answer = {SaveLock::State::Failed, "The browser shares no lock between its tabs"};
  GameManager::LoadGame();
  ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(
      log.Contains("The browser shares no lock between its tabs; the game saves without it."));
  EXPECT_EQ(GameManager::TakeSaveProblemToTell(), std::nullopt);
  GameManager::SetLanguage(34);
  EXPECT_EQ(ReadSaveFile()->language, 34);
}

}  // namespace
