/*
 * Drives the static GameManager and compares what its getters give, the record in
 * GameManager::saveslots, the bytes of the save file and the number of log lines. A test gets its
 * state from LoadGame or by assigning FullState() to saveslots, and empties saveslots before a
 * second load, so that what it reads then has come through the file. Slot changes and settings are
 * written at once, while stars, times and moves wait for SaveGame; the tests rely on that split
 * and pin it. The table test near the end crosses the operations with four situations and rebuilds
 * file and memory for each pair.
 */
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/state/game_manager.h"
#include "game/state/save_file.h"
#include "game/state/volume_listener.h"
#include "tests/game/state/save_test_fixture.h"

namespace {

using game::GameManager;

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class GameManagerSaveTest : public testing_support::SaveFolderTest {};

// With neither a file nor a record in memory, LoadGame has to build a new state and take the
// language from the locale. The expected numbers are codes of the language table: 10 is English,
// which the locale "C" gets as well.
TEST_F(GameManagerSaveTest, AFirstStartMakesThreeEmptySlotsInTheDeviceLanguageAndWritesThem) {
  const std::vector<std::pair<const char*, int>> cases = {
      {"fr_FR.UTF-8", 14}, {"nl_NL.UTF-8", 9},  {"de_DE.UTF-8", 15}, {"es_ES.UTF-8", 34},
      {"it_IT.UTF-8", 10}, {"en_US.UTF-8", 10}, {"C", 10},
  };
  for (const auto& [locale, language] : cases) {
    SCOPED_TRACE(locale);
    // The file has to go too: the round before has written its own language into it, and a load
    // would bring that one back instead of asking the locale.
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
    // The test has not called SaveGame, so the file can only come from LoadGame itself.
    EXPECT_EQ(ReadSaveFile(), GameManager::saveslots);
  }
  // The log is not cleared between the rounds, so this covers the seven starts together: a missing
  // file is no reason for a line.
  EXPECT_EQ(log.Lines().size(), 0u);
}

// Stars double as the lock: -1 is a locked level and 0 an open one without stars. The 60 levels
// lie in five runs of 12, so a new slot has 0 at 0, 12, 24, 36 and 48 and -1 at the other 55.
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
  // The locked levels must not count: a plain sum over the new slot would give -55 here, and -50
  // once the 3 and 2 stars below are set, instead of 5.
  EXPECT_EQ(GameManager::GetTotalStars(), 0);
  GameManager::SetStars(0, 3);
  GameManager::SetStars(12, 2);
  EXPECT_EQ(GameManager::GetTotalStars(), 5);
}

// The difficulty is the level divided by 12, rounded down. The pairs sit on both sides of each
// border: 11 gives 0 and 12 gives 1, up to 48 and 59, which both give 4.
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

// Two conditions have to hold together, so each is tested failing alone: level 0 is open but has
// no time at first, and level 5 gets a time while its stars stay at -1.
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

// Slots 1 and 0 both get a played level, so that each deletion has something to clear; slot 0 is
// chosen last and is the one in play.
TEST_F(GameManagerSaveTest, DeletingASlotClearsTheCurrentSlotOnlyWhenItIsTheOneInPlay) {
  GameManager::LoadGame();
  GameManager::SetCurrentSaveSlot(1);
  GameManager::AddToLevelsPlayed();
  GameManager::SetCurrentSaveSlot(0);
  GameManager::AddToLevelsPlayed();

  // Slot 1 is not in play, so the choice of slot 0 has to survive while slot 1 turns into a new
  // slot, in memory and in the file.
  GameManager::DeleteSaveSlot(1);
  EXPECT_EQ(GameManager::CurrentSaveSlot(), 0);
  EXPECT_EQ(GameManager::SaveSlots()[1], GameManager::CreateNewSaveSlot());
  EXPECT_EQ(ReadSaveFile(), GameManager::saveslots);

  GameManager::DeleteSaveSlot(0);
  EXPECT_EQ(GameManager::CurrentSaveSlot(), -1);
  // Slot 2 was never chosen, so with slots 0 and 1 deleted no used slot is left.
  EXPECT_FALSE(GameManager::HasNonEmptySaveslots());
  EXPECT_EQ(ReadSaveFile(), GameManager::saveslots);
}

TEST_F(GameManagerSaveTest, EverySettingAndSlotChangeIsWrittenBeforeItReturns) {
  GameManager::LoadGame();
  GameManager::SetCurrentSaveSlot(0);
  // The order matters. The first entry moves play to slot 2, so the count and the last level go
  // there. Deleting slot 0 at the end must still alter the file, although that slot was only
  // chosen and never played: choosing a slot has to leave a mark on it.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"SetCurrentSaveSlot", [] { GameManager::SetCurrentSaveSlot(2); }},
      {"AddToLevelsPlayed", [] { GameManager::AddToLevelsPlayed(); }},
      {"SetLastLevelPlayed", [] { GameManager::SetLastLevelPlayed(37); }},
      {"SetSoundVolume", [] { GameManager::SetSoundVolume(0.0f); }},
      {"SetMusicVolume", [] { GameManager::SetMusicVolume(0.0f); }},
      {"SetLanguage", [] { GameManager::SetLanguage(34); }},
      {"SetHideClock", [] { GameManager::SetHideClock(true); }},
      {"SetCalmMotion", [] { GameManager::SetCalmMotion(true); }},
      {"DeleteSaveSlot", [] { GameManager::DeleteSaveSlot(0); }},
  };
  for (const auto& [name, change] : changes) {
    // Taken anew before each change, since the changes build on one another and each has to alter
    // the file as the one before left it.
    const std::string before = ReadBytes(SavePath());
    change();
    EXPECT_NE(ReadBytes(SavePath()), before) << name;
    // Different bytes alone could be a half-finished or wrong record, so the file is also read
    // back and compared with the whole state.
    EXPECT_EQ(ReadSaveFile(), GameManager::saveslots) << name;
  }
  // The count and the level set above are in slot 2, and deleting slot 0 has not touched them.
  EXPECT_EQ(GameManager::GetLevelsPlayed(2), 1);
  EXPECT_EQ(GameManager::SaveSlots()[2].lastLevelPlayed, 37);
}

TEST_F(GameManagerSaveTest, PerLevelResultsReachTheFileOnlyWithSaveGame) {
  GameManager::LoadGame();
  GameManager::SetCurrentSaveSlot(1);
  const std::string before = ReadBytes(SavePath());
  // The time shows a rewrite that happens to leave the same bytes, which the comparison of
  // contents would miss.
  const auto modified = std::filesystem::last_write_time(SavePath());

  GameManager::SetStars(3, 2);
  GameManager::SetTimePlayed(3, 51);
  GameManager::SetMovesMade(3, 9);
  EXPECT_EQ(ReadBytes(SavePath()), before);
  EXPECT_EQ(std::filesystem::last_write_time(SavePath()), modified);
  // The new value can be read at once from memory, though the file does not have it yet.
  EXPECT_EQ(GameManager::GetStars(3), 2);

  ASSERT_TRUE(GameManager::SaveGame());
  // With the record gone, the values below can only come from the file. No slot is chosen again
  // either: slot 1 as the current slot comes back with the load.
  GameManager::saveslots.reset();
  GameManager::LoadGame();
  EXPECT_EQ(GameManager::GetStars(3), 2);
  EXPECT_EQ(GameManager::GetTimePlayed(3), 51);
  EXPECT_EQ(GameManager::GetMovesMade(3), 9);
}

// Saving an equal state twice must give identical bytes, so nothing that differs from one save to
// the next, such as a time stamp in the gzip header, may get into the file.
TEST_F(GameManagerSaveTest, ARoundTripGivesAnEqualRecordAndTheSameBytes) {
  GameManager::saveslots = FullState();
  ASSERT_TRUE(GameManager::SaveGame());
  const std::string first = ReadBytes(SavePath());

  GameManager::saveslots.reset();
  GameManager::LoadGame();
  EXPECT_EQ(GameManager::saveslots, FullState());
  ASSERT_TRUE(GameManager::SaveGame());
  EXPECT_EQ(ReadBytes(SavePath()), first);
  // A save must leave nothing beside the save file, such as a temporary file it wrote first.
  EXPECT_EQ(FolderContents(), std::vector<std::string>{"Brackenfold.gz"});
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(GameManagerSaveTest, TheFileIsOneGzipMemberOfCompactJsonWithTheKeysInOrder) {
  GameManager::saveslots = FullState();
  // One slot keeps the expected text short. SaveGame writes the state as it stands: the file has
  // one slot and still says currentSaveSlot 1, for the repairs belong to loading.
  GameManager::saveslots->slots.resize(1);
  ASSERT_TRUE(GameManager::SaveGame());
  const std::string bytes = ReadBytes(SavePath());
  // A gzip member has at least a 10-byte header and an 8-byte trailer, 18 bytes together.
  ASSERT_GE(bytes.size(), 18u);
  // The first two bytes mark gzip, and the third names deflate as the method.
  EXPECT_EQ(bytes.substr(0, 3), std::string("\x1f\x8b\x08", 3));

  std::string error;
  const std::optional<std::string> text = game::SaveFile::Inflate(bytes, error);
  ASSERT_TRUE(text) << error;
  const game::LevelData& slot = GameManager::saveslots->slots[0];
  // Writes a list as compact JSON does: {2, -1} becomes [2,-1], and an empty list []. A length
  // above 1 means that a number already follows the bracket, so a comma is due.
  const auto list = [](const std::vector<int>& values) {
    std::string out = "[";
    for (int v : values) {
      if (out.size() > 1) out += ',';
      out += std::to_string(v);
    }
    return out + "]";
  };
  // Compared as text, since a comparison of parsed records would not notice a changed key order,
  // added spaces or a volume written as 0 instead of 0.0.
  EXPECT_EQ(*text,
            "{\"slots\":[{\"isEmpty\":false,\"lastLevelPlayed\":59,\"levelsPlayed\":120,"
            "\"starsCollected\":" +
                list(slot.starsCollected) + ",\"timePlayed\":" + list(slot.timePlayed) +
                ",\"movesMade\":" + list(slot.movesMade) +
                "}],\"currentSaveSlot\":1,\"soundVolume\":0.0,\"musicVolume\":1.0,\"language\":15,"
                "\"hideClock\":true,\"calmMotion\":true,\"calmMotionChosen\":true}");
}

TEST_F(GameManagerSaveTest, CalmMotionFollowsTheDevicesWishUntilAGrownUpChooses) {
  GameManager::deviceAsksForCalmMotion = true;
  GameManager::LoadGame();
  EXPECT_TRUE(GameManager::CalmMotion()) << "the device asks for less motion";
  EXPECT_FALSE(GameManager::HideClock());
  // The setter stores the value and also that a choice was made, and writes both. Without the
  // second, the load below could not tell this false from a setting nobody has touched, and the
  // device's wish would win again.
  GameManager::SetCalmMotion(false);
  GameManager::saveslots.reset();
  GameManager::LoadGame();
  EXPECT_FALSE(GameManager::CalmMotion()) << "the grown-up's choice stands over the wish";
  // The opposite pair: the device no longer asks, and the choice of calm motion still holds.
  GameManager::deviceAsksForCalmMotion = false;
  GameManager::SetCalmMotion(true);
  EXPECT_TRUE(GameManager::CalmMotion());
  EXPECT_EQ(ReadSaveFile(), GameManager::saveslots);
}

// Reads the volume back from GameManager during the call instead of only noting the call, so a
// notice sent before the state is in place shows up as a wrong value. std::to_string writes six
// decimals, hence "1.000000" in the test below.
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
  // Set before the load, because LoadGame itself makes the calls that are checked.
  GameManager::SetVolumeListener(&listener);

  GameManager::LoadGame();  // no file: a new state
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"music 1.000000", "sound 1.000000"}));

  GameManager::SetMusicVolume(0.0f);
  // Drops whatever the setter may have reported, so that the list holds the calls of the second
  // load alone.
  listener.calls.clear();
  GameManager::saveslots.reset();
  GameManager::LoadGame();  // the file that was just written
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"music 0.000000", "sound 1.000000"}));
}

// Unlike a first start, which writes its new state, a load that finds nothing to repair must not
// write at all; contents and time together show it.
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

// Gives the short forms the table below is written in: a stream prints true as 1 and 1.0f as "1",
// where std::to_string would give "1.000000".
template <typename T>
std::string Text(T value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// What one operation gives and does in one situation.
struct Outcome {
  std::string gives;      // what a getter returns; "" for a setter
  bool changes = false;   // the state in memory changes (otherwise the file stays too)
  std::size_t lines = 0;  // log lines it writes
};

TEST_F(GameManagerSaveTest, EveryOperationStaysInsideTheStateWithOrWithoutASlotOrALoad) {
  // A setter that takes effect is silent; one that is refused leaves the state alone and writes
  // exactly one line.
  const Outcome changed{"", true, 0};
  const Outcome ignored{"", false, 1};
  // One row per operation: what it gives and does with slot 1 in play, with no valid
  // slot in play, and before the load.
  // clang-format off
  const struct {
    const char* name;
    std::function<std::string()> run;
    // A row names only what departs from the defaults, so {"58"} means: gives 58, changes nothing,
    // logs nothing. The noSlot column serves two situations, slot -1 and slot 3.
    Outcome loaded, noSlot, notLoaded;
  } operations[] = {
      // Slot 1 of the full state: last level 58, 121 levels played, level 3 with 2 stars,
      // 52 s and 8 moves, 120 stars in all; sound off, music on, German.
      {"SaveSlots",
       [] {
         // Three whole slots are too much for a table cell, so they are reduced to a word. Before
         // the load the getter has to give three new slots rather than fail.
         const auto& slots = GameManager::SaveSlots();
         return slots == FullState().slots ? "full"
                : slots == std::vector<game::LevelData>(3, GameManager::CreateNewSaveSlot())
                    ? "new"
                    : "other";
       },
       {"full"}, {"full"}, {"new"}},
      {"CurrentSaveSlot", [] { return Text(GameManager::CurrentSaveSlot()); }, {"1"}, {"-1"}, {"-1"}},
      {"HasNonEmptySaveslots", [] { return Text(GameManager::HasNonEmptySaveslots()); }, {"1"}, {"1"}, {"0"}},
      {"GetLevelsPlayed(2)", [] { return Text(GameManager::GetLevelsPlayed(2)); }, {"122"}, {"122"}, {"0"}},
      {"GetLevelsPlayed(3)", [] { return Text(GameManager::GetLevelsPlayed(3)); }, {"0", false, 1}, {"0", false, 1}, {"0", false, 1}},
      {"GetLevelsPlayed(-1)", [] { return Text(GameManager::GetLevelsPlayed(-1)); }, {"0", false, 1}, {"0", false, 1}, {"0", false, 1}},
      {"LastLevelPlayed", [] { return Text(GameManager::LastLevelPlayed()); }, {"58"}, {"0"}, {"0"}},
      {"GetDifficultyFromLastLevelPlayed", [] { return Text(GameManager::GetDifficultyFromLastLevelPlayed()); }, {"4"}, {"0"}, {"0"}},
      {"HasPlayedLevelBefore", [] { return Text(GameManager::HasPlayedLevelBefore()); }, {"1"}, {"0"}, {"0"}},
      {"GetTotalStars", [] { return Text(GameManager::GetTotalStars()); }, {"120"}, {"0"}, {"0"}},
      {"GetStars(0)", [] { return Text(GameManager::GetStars(0)); }, {"2"}, {"0"}, {"0"}},
      {"GetStars(3)", [] { return Text(GameManager::GetStars(3)); }, {"2"}, {"-1"}, {"-1"}},
      {"GetStars(60)", [] { return Text(GameManager::GetStars(60)); }, {"-1", false, 1}, {"-1", false, 1}, {"-1", false, 1}},
      {"GetStars(-1)", [] { return Text(GameManager::GetStars(-1)); }, {"-1", false, 1}, {"-1", false, 1}, {"-1", false, 1}},
      {"GetTimePlayed(3)", [] { return Text(GameManager::GetTimePlayed(3)); }, {"52"}, {"0"}, {"0"}},
      {"GetTimePlayed(60)", [] { return Text(GameManager::GetTimePlayed(60)); }, {"0", false, 1}, {"0", false, 1}, {"0", false, 1}},
      {"GetMovesMade(3)", [] { return Text(GameManager::GetMovesMade(3)); }, {"8"}, {"0"}, {"0"}},
      {"GetMovesMade(-1)", [] { return Text(GameManager::GetMovesMade(-1)); }, {"0", false, 1}, {"0", false, 1}, {"0", false, 1}},
      {"SoundVolume", [] { return Text(GameManager::SoundVolume()); }, {"0"}, {"0"}, {"1"}},
      {"MusicVolume", [] { return Text(GameManager::MusicVolume()); }, {"1"}, {"1"}, {"1"}},
      {"Language", [] { return Text(GameManager::Language()); }, {"15"}, {"15"}, {"10"}},
      {"SetCurrentSaveSlot(0)", [] { GameManager::SetCurrentSaveSlot(0); return ""; }, changed, changed, ignored},
      {"SetCurrentSaveSlot(3)", [] { GameManager::SetCurrentSaveSlot(3); return ""; }, ignored, ignored, ignored},
      {"SetCurrentSaveSlot(-1)", [] { GameManager::SetCurrentSaveSlot(-1); return ""; }, ignored, ignored, ignored},
      {"DeleteSaveSlot(0)", [] { GameManager::DeleteSaveSlot(0); return ""; }, changed, changed, ignored},
      {"DeleteSaveSlot(3)", [] { GameManager::DeleteSaveSlot(3); return ""; }, ignored, ignored, ignored},
      {"AddToLevelsPlayed", [] { GameManager::AddToLevelsPlayed(); return ""; }, changed, ignored, ignored},
      {"SetLastLevelPlayed(5)", [] { GameManager::SetLastLevelPlayed(5); return ""; }, changed, ignored, ignored},
      {"SetLastLevelPlayed(60)", [] { GameManager::SetLastLevelPlayed(60); return ""; }, ignored, ignored, ignored},
      {"SetStars(3, 3)", [] { GameManager::SetStars(3, 3); return ""; }, changed, ignored, ignored},
      {"SetStars(60, 3)", [] { GameManager::SetStars(60, 3); return ""; }, ignored, ignored, ignored},
      {"SetStars(-1, 3)", [] { GameManager::SetStars(-1, 3); return ""; }, ignored, ignored, ignored},
      {"SetTimePlayed(3, 40)", [] { GameManager::SetTimePlayed(3, 40); return ""; }, changed, ignored, ignored},
      {"SetTimePlayed(-1, 40)", [] { GameManager::SetTimePlayed(-1, 40); return ""; }, ignored, ignored, ignored},
      {"SetMovesMade(3, 6)", [] { GameManager::SetMovesMade(3, 6); return ""; }, changed, ignored, ignored},
      {"SetMovesMade(60, 6)", [] { GameManager::SetMovesMade(60, 6); return ""; }, ignored, ignored, ignored},
      {"SetSoundVolume(1)", [] { GameManager::SetSoundVolume(1.0f); return ""; }, changed, changed, ignored},
      {"SetMusicVolume(0)", [] { GameManager::SetMusicVolume(0.0f); return ""; }, changed, changed, ignored},
      {"SetLanguage(9)", [] { GameManager::SetLanguage(9); return ""; }, changed, changed, ignored},
      {"SaveGame", [] { return Text(GameManager::SaveGame()); }, {"1"}, {"1"}, {"0", false, 1}},
  };
  // clang-format on
  const struct {
    const char* name;
    std::optional<int> currentSlot;  // empty: not loaded
  } situations[] = {{"slot 1 in play", 1},
                    {"no slot chosen", -1},
                    {"a slot past the end", 3},
                    {"not loaded", std::nullopt}};

  for (const auto& situation : situations) {
    // The file holds what memory holds, so that a save that changes nothing writes the same bytes.
    game::SaveSlots start = FullState();
    // In the situation without a load the file still holds a good state with slot 1 chosen; it has
    // only not been read.
    start.currentSaveSlot = situation.currentSlot.value_or(1);
    const std::string full = game::SaveFile::Encode(start);
    for (const auto& operation : operations) {
      SCOPED_TRACE(std::string(operation.name) + ", " + situation.name);
      WriteBytes(SavePath(), full);
      // Starts each pair from the same point, so that no row can see what an earlier one changed
      // in memory or in the file.
      GameManager::UnloadGame();
      if (situation.currentSlot) {
        GameManager::LoadGame();
        // A load turns slot 3 into -1, so the number is put back by hand; otherwise this situation
        // would repeat the one with no slot chosen. The warning of that repair goes with the
        // log.Clear() below.
        GameManager::saveslots->currentSaveSlot = *situation.currentSlot;
      }
      // HasPlayedLevelBefore reads this static: level 3 has stars and a time in the full state but
      // is locked in a new slot, which gives the 1 and the 0 of its row.
      GameManager::level = 3;
      // A copy of the record, empty when nothing is loaded. A setter that made a state before the
      // load would therefore count as a change too.
      const std::optional<game::SaveSlots> before = GameManager::saveslots;
      log.Clear();

      const std::string gives = operation.run();

      const Outcome& expected = !situation.currentSlot        ? operation.notLoaded
                                : *situation.currentSlot == 1 ? operation.loaded
                                                              : operation.noSlot;
      EXPECT_EQ(gives, expected.gives);
      EXPECT_EQ(GameManager::saveslots != before, expected.changes);
      // The file is checked only where memory stays the same: SetStars, SetTimePlayed and
      // SetMovesMade change memory alone, while other setters write at once.
      if (!expected.changes) {
        EXPECT_EQ(ReadBytes(SavePath()), full);
      }
      EXPECT_EQ(log.Lines().size(), expected.lines);
    }
  }
}

}  // namespace
