// Two copies of the game on one data folder. The lock belongs to the open file, so
// a second Take in this process stands for the other copy.

#include "game/state/save_lock.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/state/game_manager.h"
#include "game/state/save_file.h"
#include "tests/game/state/save_test_fixture.h"
#include "tests/support/platform_limits.h"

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
  // The files column is what the folder must hold after the refused save. The damaged case lists
  // just the save itself, so no set-aside copy may appear either.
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
    // With no save on disk this reads as an empty string, so the byte comparison at the end of the
    // pass also holds for a file that is still absent; the folder listing is what shows that none
    // was created.
    const std::string before = ReadBytes(SavePath());
    // Taken before LoadGame so that the game is the one refused. It is local to the pass, so the
    // lock is free again for the next case.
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
    // The warning belongs to the load. The line count is kept here to show that the refused
    // SaveGame below adds nothing to the log.
    const std::size_t lines = log.Lines().size();
    GameManager::SetCurrentSaveSlot(2);
    GameManager::SetLanguage(34);
    EXPECT_FALSE(GameManager::SaveGame());
    // The change lives on in memory although SaveGame returned false: play goes on, but it is not
    // kept on disk.
    EXPECT_EQ(GameManager::Language(), 34);
    EXPECT_EQ(log.Lines().size(), lines);
    EXPECT_EQ(FolderContents(), c.files);
    EXPECT_EQ(ReadBytes(SavePath()), before);
  }
}

}  // namespace
