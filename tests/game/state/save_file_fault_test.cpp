/*
 * Makes the game's save and load fail at a chosen file system step, then checks the file on disk,
 * the folder, the log and the state in memory. A test fills in a ScriptedFileSystem and hands its
 * address to GameManager, whose setters, SaveGame and LoadGame then run against it; passing
 * nullptr ends the fault. GameManager's state is static, so UnloadGame followed by LoadGame stands
 * for a new run. The order matters: a fault meant for a save is installed after LoadGame, one
 * meant for the load itself before it.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/paths.h"

#include "game/state/game_manager.h"
#include "game/state/save_file.h"
#include "tests/game/state/save_test_fixture.h"
#include "tests/game/state/scripted_file_system.h"

namespace {

using game::GameManager;
using testing_support::ScriptedFileSystem;
using Step = ScriptedFileSystem::Step;

class SaveFaultTest : public testing_support::SaveFolderTest {};

// Builds a code in the generic category. Tests look for its message() text in the log, so the
// expected wording follows the platform's own.
std::error_code Errno(std::errc e) { return std::make_error_code(e); }

struct FaultCase {
  const char* name;
  // Step, occurrence and error. The occurrence counts from zero: 0 fails the first call of that
  // step, 2 lets two calls pass and fails the third.
  ScriptedFileSystem::Failure failure;
  // Most bytes one write takes. With 64 and occurrence 2, two writes put 128 bytes into the
  // temporary file before the third fails, so a partly written file has to be cleaned up.
  std::size_t writeChunk;
  const char* step;  // as the error line names it
};

TEST_F(SaveFaultTest, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
  // Converting -1 to an unsigned type gives its greatest value, so no save is long enough to be
  // split.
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
  // Times are kept per slot, so a slot has to be chosen before level 7's time can be set and read
  // back.
  GameManager::SetCurrentSaveSlot(0);

  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Read afresh for each case, because the good saves at the end of the previous one rewrote the
    // file.
    const std::string before = ReadBytes(SavePath());
    ScriptedFileSystem files;
    files.failure = c.failure;
    files.writeChunk = c.writeChunk;
    GameManager::SetSaveFileSystem(&files);
    log.Clear();

    // This has to change memory only. If it saved by itself, it would use up the failure at
    // occurrence 0 and the SaveGame below would succeed.
    GameManager::SetTimePlayed(7, 77);
    EXPECT_FALSE(GameManager::SaveGame());

    EXPECT_EQ(ReadBytes(SavePath()), before);
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"Brackenfold.gz"});
    // Stops the test here if the count is wrong, since the next lines index the first entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    // The step's name sits between a bracket and a colon, as in "(open: ", so a step word
    // elsewhere in the message does not count as a match.
    EXPECT_TRUE(log.Contains(std::string("(") + c.step + ": ")) << log.Lines()[0].text;
    EXPECT_TRUE(log.Contains(c.failure.error.message())) << log.Lines()[0].text;
    // The game goes on with the state in memory, and the next good write keeps it.
    EXPECT_EQ(GameManager::GetTimePlayed(7), 77);
    GameManager::SetSaveFileSystem(nullptr);
    EXPECT_TRUE(GameManager::SaveGame());
    EXPECT_EQ(ReadSaveFile(), GameManager::saveslots);
    // Puts the time back on disk too. If 77 stayed in the file, the next case would save the same
    // state again, and comparing bytes could not reveal a replaced file.
    GameManager::SetTimePlayed(7, 0);
    EXPECT_TRUE(GameManager::SaveGame());
  }
}

TEST_F(SaveFaultTest, ASaveThatCannotBeWrittenIsToldOnceARunAndOneInPlaceIsNot) {
  const std::vector<ScriptedFileSystem::Failure> failures = {
      {Step::Open, 0, Errno(std::errc::io_error)},
      {Step::Open, 0, Errno(std::errc::permission_denied)},
      {Step::Write, 0, Errno(std::errc::no_space_on_device)},
      {Step::Write, 0, Errno(std::errc::io_error)},
      {Step::Flush, 0, Errno(std::errc::io_error)},
      {Step::Flush, 0, Errno(std::errc::no_space_on_device)},
      {Step::Rename, 0, Errno(std::errc::permission_denied)},
      {Step::Rename, 0, Errno(std::errc::io_error)},
  };
  for (const ScriptedFileSystem::Failure& failure : failures) {
    SCOPED_TRACE(failure.error.message());
    // A new run makes the problem tellable again; without it only the first failure in the list
    // would be reported.
    GameManager::UnloadGame();
    GameManager::LoadGame();
    ASSERT_EQ(GameManager::TakeSaveProblemToTell(), std::nullopt);
    ScriptedFileSystem files;
    files.failure = failure;
    GameManager::SetSaveFileSystem(&files);

    // Changing the language saves at once, so this call meets occurrence 0 of the failing step.
    GameManager::SetLanguage(9);

    EXPECT_EQ(GameManager::TakeSaveProblemToTell(), game::SaveProblem::CannotSave);
    // Calls are counted across saves on the same object. The save above used number 0 of this
    // step, so number 1 makes the next save fail as well.
    files.failure->occurrence = 1;
    EXPECT_FALSE(GameManager::SaveGame());
    EXPECT_EQ(GameManager::TakeSaveProblemToTell(), std::nullopt) << "told once a run";
    GameManager::SetSaveFileSystem(nullptr);
  }
  // In place, if not yet flushed to the storage: the progress is saved.
  GameManager::UnloadGame();
  GameManager::LoadGame();
  ScriptedFileSystem files;
  // The folder is synced after the rename, so by the time this fails the new file already has its
  // final name.
  files.failure = {Step::SyncFolder, 0, Errno(std::errc::io_error)};
  GameManager::SetSaveFileSystem(&files);
  GameManager::SetLanguage(9);
  EXPECT_EQ(GameManager::TakeSaveProblemToTell(), std::nullopt);
}

TEST_F(SaveFaultTest, AFolderThatCannotBeFlushedLeavesTheNewFileInPlaceAndSaysSo) {
  GameManager::LoadGame();
  ScriptedFileSystem files;
  files.failure = {Step::SyncFolder, 0, Errno(std::errc::io_error)};
  GameManager::SetSaveFileSystem(&files);

  GameManager::SetLanguage(9);

  EXPECT_EQ(ReadSaveFile(), GameManager::saveslots);
  EXPECT_EQ(FolderContents(), std::vector<std::string>{"Brackenfold.gz"});
  // Although the file is in place, the missing flush is still logged as an error: the rename
  // itself may not survive a loss of power.
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("power cut"));
}

TEST_F(SaveFaultTest, ASaveIsFlushedBeforeItReplacesTheOldFile) {
  GameManager::LoadGame();
  ScriptedFileSystem files;
  GameManager::SetSaveFileSystem(&files);
  ASSERT_TRUE(GameManager::SaveGame());
  // Compares the whole sequence. Flushing before the rename keeps the save's name from pointing at
  // data not yet on storage, and syncing the folder last makes the rename itself durable. The load
  // ran before the object was installed, so these are the calls of one save.
  EXPECT_EQ(files.calls, (std::vector<Step>{Step::Open, Step::Write, Step::Flush, Step::Close,
                                            Step::Rename, Step::SyncFolder}));
}

TEST_F(SaveFaultTest, AFirstStartOnStorageThatTakesNothingPlaysOnInMemory) {
  ScriptedFileSystem files;
  files.failure = {Step::Open, 0, Errno(std::errc::read_only_file_system)};
  // Installed before the load because a first start writes a new save by itself; that one attempt
  // accounts for the single error below.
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
  // A regular file in the middle of the path makes creating the folder fail on the real file
  // system, with no scripted fault.
  WriteBytes(blocked, "a file where the folder should be");
  engine::Paths::SetPersistentDataPath(blocked / "Brackenfold");
  log.Clear();

  GameManager::SetSoundVolume(0.0f);

  EXPECT_EQ(GameManager::SoundVolume(), 0.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

// What a player had: 33 stars in the first slot, Dutch, the music off.
game::SaveSlots PlayedState() {
  game::SaveSlots state;
  for (int i = 0; i < 3; ++i) state.slots.push_back(GameManager::CreateNewSaveSlot());
  state.slots[0].isEmpty = false;
  // Eleven levels with three stars each give the 33 that GetTotalStars must return after the
  // reload.
  for (int level = 0; level < 11; ++level) state.slots[0].starsCollected[level] = 3;
  state.currentSaveSlot = 0;
  // This volume, the language and the current slot all differ from the 1.0, 10 and -1 of a fresh
  // state, so a reload that fell back to defaults would show.
  state.musicVolume = 0.0f;
  state.language = 9;
  return state;
}

TEST_F(SaveFaultTest, ASaveThatCannotBeReadIsLeftAloneAndALaterStartGetsItBack) {
  const std::vector<ScriptedFileSystem::Failure> failures = {
      {Step::OpenForReading, 0, Errno(std::errc::io_error)},
      {Step::OpenForReading, 0, Errno(std::errc::permission_denied)},
      {Step::OpenForReading, 0, Errno(std::errc::too_many_files_open)},
      {Step::OpenForReading, 0, Errno(std::errc::too_many_files_open_in_system)},
      {Step::Read, 0, Errno(std::errc::io_error)},
  };
  GameManager::saveslots = PlayedState();
  ASSERT_TRUE(GameManager::SaveGame());
  const std::string saved = ReadBytes(SavePath());

  for (const ScriptedFileSystem::Failure& failure : failures) {
    SCOPED_TRACE(failure.error.message());
    // Two starts that cannot read it, then one that can.
    for (int start = 0; start < 2; ++start) {
      ScriptedFileSystem files;
      files.failure = failure;
      GameManager::UnloadGame();
      GameManager::SetSaveFileSystem(&files);
      log.Clear();

      GameManager::LoadGame();

      // Told at load, before any save is tried, because the run already knows it will not write.
      EXPECT_EQ(GameManager::TakeSaveProblemToTell(), game::SaveProblem::CannotSave);
      EXPECT_EQ(GameManager::Language(), 10);
      EXPECT_EQ(GameManager::MusicVolume(), 1.0f);
      EXPECT_EQ(GameManager::CurrentSaveSlot(), -1);
      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
      EXPECT_TRUE(log.Contains(failure.error.message())) << log.Lines()[0].text;
      EXPECT_TRUE(log.Contains("saves nothing this run")) << log.Lines()[0].text;
      // The run plays on in memory and touches no file, without a line per save.
      GameManager::SetCurrentSaveSlot(1);
      GameManager::SetMusicVolume(0.0f);
      GameManager::SetStars(0, 1);
      // Only reading is scripted to fail, so a write would go through if it were tried. The
      // refusal comes from GameManager, which protects a file whose contents it could not see.
      EXPECT_FALSE(GameManager::SaveGame());
      EXPECT_EQ(GameManager::CurrentSaveSlot(), 1);
      EXPECT_EQ(GameManager::TakeSaveProblemToTell(), std::nullopt);
      EXPECT_EQ(log.Lines().size(), 1u);
      EXPECT_EQ(ReadBytes(SavePath()), saved);
      EXPECT_EQ(FolderContents(), std::vector<std::string>{"Brackenfold.gz"});
      // GameManager holds the address of a local that ends with this pass of the loop.
      GameManager::SetSaveFileSystem(nullptr);
    }
    GameManager::UnloadGame();
    log.Clear();
    GameManager::LoadGame();
    // Full equality shows that neither failed start left a trace of its defaults or of the slot,
    // volume and stars set in memory.
    EXPECT_EQ(GameManager::saveslots, PlayedState());
    EXPECT_EQ(GameManager::GetTotalStars(), 33);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(GameManager::TakeSaveProblemToTell(), std::nullopt);
  }
}

TEST_F(SaveFaultTest, ADamagedSaveThatCannotBeMovedAsideIsNeverOverwritten) {
  // The renames of a move aside: four that make room for it, then its own.
  const std::vector<std::pair<const char*, ScriptedFileSystem::Failure>> cases = {
      {"making room", {Step::Rename, 0, Errno(std::errc::permission_denied)}},
      {"the save's own rename", {Step::Rename, 4, Errno(std::errc::io_error)}},
      {"a full disk", {Step::Rename, 4, Errno(std::errc::no_space_on_device)}},
  };
  for (const auto& [name, failure] : cases) {
    SCOPED_TRACE(name);
    // Readable but not decodable, so the load goes on to move it aside, unlike a file that cannot
    // be read at all.
    WriteBytes(SavePath(), "not a save");
    ScriptedFileSystem files;
    files.failure = failure;
    GameManager::UnloadGame();
    GameManager::SetSaveFileSystem(&files);
    log.Clear();

    GameManager::LoadGame();

    EXPECT_EQ(GameManager::SaveSlots().size(), 3u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_TRUE(log.Contains("cannot be moved aside (" + failure.error.message()))
        << log.Lines()[0].text;
    EXPECT_EQ(GameManager::TakeSaveProblemToTell(), game::SaveProblem::CannotSave);
    GameManager::SetLanguage(9);
    // The scripted rename failure is already spent, so a save could replace the file here; it is
    // refused because the damaged original is still at the save path.
    EXPECT_FALSE(GameManager::SaveGame());
    EXPECT_EQ(ReadBytes(SavePath()), "not a save");
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"Brackenfold.gz"});
    EXPECT_EQ(log.Lines().size(), 1u);
    GameManager::SetSaveFileSystem(nullptr);
  }
}

TEST_F(SaveFaultTest, WhateverStandsAtTheTemporaryPathIsReplacedAndNeverWrittenThrough) {
  const std::filesystem::path other = folder() / "other";
  // Not created by the test. If it exists afterwards, something was written through the dangling
  // link.
  const std::filesystem::path absent = folder() / "absent";
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"a link to a file", [&] { std::filesystem::create_symlink(other, TempPath()); }},
      {"a link to nothing", [&] { std::filesystem::create_symlink(absent, TempPath()); }},
      {"a file left by an interrupted save", [&] { WriteBytes(TempPath(), "half a save"); }},
  };
  GameManager::LoadGame();
  for (const auto& [name, plant] : cases) {
    SCOPED_TRACE(name);
    WriteBytes(other, "not the game's");
    // Creating a link throws if the path is taken, so each case relies on the previous save having
    // left no temporary file.
    plant();

    // Switches between 9 and 14 so that each case makes a real change and therefore saves.
    GameManager::SetLanguage(GameManager::Language() == 9 ? 14 : 9);

    EXPECT_EQ(ReadBytes(other), "not the game's");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(absent)));
    // Looks at the entry itself without following links. Had the planted link been renamed into
    // place, its type would be a symlink.
    EXPECT_EQ(std::filesystem::symlink_status(SavePath()).type(),
              std::filesystem::file_type::regular);
    EXPECT_EQ(ReadSaveFile(), GameManager::saveslots);
    EXPECT_EQ(FolderContents(), (std::vector<std::string>{"Brackenfold.gz", "other"}));
    EXPECT_TRUE(log.Lines().empty());
  }
}

}  // namespace
