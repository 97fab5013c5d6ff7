#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/paths.h"

#include "game/state/game_manager.h"
#include "tests/game/state/save_test_fixture.h"
#include "tests/game/state/scripted_file_system.h"

namespace {

using game::GameManager;
using testing_support::ScriptedFileSystem;
using Step = ScriptedFileSystem::Step;

class SaveFaultTest : public testing_support::SaveFolderTest {};

std::error_code Errno(std::errc e) { return std::make_error_code(e); }

struct FaultCase {
  const char* name;
  ScriptedFileSystem::Failure failure;
  std::size_t writeChunk;
  const char* step;  // as the error line names it
};

TEST_F(SaveFaultTest, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
  constexpr std::size_t kWhole = static_cast<std::size_t>(-1);
  const std::vector<FaultCase> cases = {
      {"read-only folder",
       {Step::Open, 0, Errno(std::errc::read_only_file_system)},
       kWhole,
       "open"},
      {"no permission", {Step::Open, 0, Errno(std::errc::permission_denied)}, kWhole, "open"},
      {"no space for the first byte",
       {Step::Write, 0, Errno(std::errc::no_space_on_device)},
       kWhole,
       "write"},
      {"no space half way", {Step::Write, 2, Errno(std::errc::no_space_on_device)}, 64, "write"},
      {"I/O error on write", {Step::Write, 0, Errno(std::errc::io_error)}, kWhole, "write"},
      {"I/O error on flush", {Step::Flush, 0, Errno(std::errc::io_error)}, kWhole, "flush"},
      {"no space on flush",
       {Step::Flush, 0, Errno(std::errc::no_space_on_device)},
       kWhole,
       "flush"},
      {"I/O error on close", {Step::Close, 0, Errno(std::errc::io_error)}, kWhole, "close"},
      {"read-only folder on rename",
       {Step::Rename, 0, Errno(std::errc::read_only_file_system)},
       kWhole,
       "rename"},
      {"I/O error on rename", {Step::Rename, 0, Errno(std::errc::io_error)}, kWhole, "rename"},
  };
  GameManager::LoadGame();
  GameManager::SetCurrentSaveSlot(0);

  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = ReadBytes(SavePath());
    ScriptedFileSystem files;
    files.failure = c.failure;
    files.writeChunk = c.writeChunk;
    GameManager::SetSaveFileSystem(&files);
    log.Clear();

    GameManager::SetTimePlayed(7, 77);
    EXPECT_FALSE(GameManager::SaveGame());

    EXPECT_EQ(ReadBytes(SavePath()), before);
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"Brackenfold.gz"});
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_TRUE(log.Contains(std::string("(") + c.step + ": ")) << log.Lines()[0].text;
    EXPECT_TRUE(log.Contains(c.failure.error.message())) << log.Lines()[0].text;
    // The game goes on with the state in memory, and the next good write keeps it.
    EXPECT_EQ(GameManager::GetTimePlayed(7), 77);
    GameManager::SetSaveFileSystem(nullptr);
    EXPECT_TRUE(GameManager::SaveGame());
    EXPECT_EQ(ReadSaveFile(), GameManager::saveslots);
    GameManager::SetTimePlayed(7, 0);
    EXPECT_TRUE(GameManager::SaveGame());
  }
}

TEST_F(SaveFaultTest, AFolderThatCannotBeFlushedLeavesTheNewFileInPlaceAndSaysSo) {
  GameManager::LoadGame();
  ScriptedFileSystem files;
  files.failure = {Step::SyncFolder, 0, Errno(std::errc::io_error)};
  GameManager::SetSaveFileSystem(&files);

  GameManager::SetLanguage(9);

  EXPECT_EQ(ReadSaveFile(), GameManager::saveslots);
  EXPECT_EQ(FolderContents(), std::vector<std::string>{"Brackenfold.gz"});
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("power cut"));
}

TEST_F(SaveFaultTest, ASaveIsFlushedBeforeItReplacesTheOldFile) {
  GameManager::LoadGame();
  ScriptedFileSystem files;
  GameManager::SetSaveFileSystem(&files);
  ASSERT_TRUE(GameManager::SaveGame());
  EXPECT_EQ(files.calls, (std::vector<Step>{Step::Open, Step::Write, Step::Flush, Step::Close,
                                            Step::Rename, Step::SyncFolder}));
}

TEST_F(SaveFaultTest, AFirstStartOnStorageThatTakesNothingPlaysOnInMemory) {
  ScriptedFileSystem files;
  files.failure = {Step::Open, 0, Errno(std::errc::read_only_file_system)};
  GameManager::SetSaveFileSystem(&files);

  GameManager::LoadGame();

  ASSERT_TRUE(GameManager::saveslots);
  EXPECT_EQ(GameManager::SaveSlots().size(), 3u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(FolderContents().empty());
}

TEST_F(SaveFaultTest, ADataFolderThatCannotBeMadeLogsOneErrorAndPlaysOn) {
  GameManager::LoadGame();
  const std::filesystem::path blocked = folder() / "blocked";
  WriteBytes(blocked, "a file where the folder should be");
  engine::Paths::SetPersistentDataPath(blocked / "Brackenfold");
  log.Clear();

  GameManager::SetSoundVolume(0.0f);

  EXPECT_EQ(GameManager::SoundVolume(), 0.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace
