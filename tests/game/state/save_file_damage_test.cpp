/*
 * Puts damaged files, and things that are not files, where the save belongs, starts the game on
 * them with LoadGame and checks the state in memory, the folder and the log. Good() and GoodJson()
 * supply a sound record, which the cases cut, extend or edit. The big table pairs each damaged
 * file with one of three outcomes, and a common loop then chooses a slot and saves, to show that
 * the resulting state can be played on. The two later tests follow the kept copies over several
 * starts and cover a folder or a pipe at the save's path.
 */
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "engine/assets/json_record.h"

#include "game/state/game_manager.h"
#include "game/state/save_file.h"
#include "tests/game/state/save_test_fixture.h"

namespace {

using engine::JsonRecord;
using game::GameManager;
using game::SaveFile;
using game::SaveSlots;

class DamagedSaveTest : public testing_support::SaveFolderTest {
 protected:
  // Leaves the folder as a first start finds it.
  void Clear() {
    // Takes the copies set aside by the case before along with the save, so that the folder
    // listings checked later belong to one case.
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
      std::filesystem::remove(entry.path());
    // Only the record is dropped, without UnloadGame. The case after the kept file has to save
    // normally, so LoadGame itself must lift the refusal that the kept file caused.
    GameManager::saveslots.reset();
    log.Clear();
  }
};

// The finished save file, already compressed; GoodJson() below is the same record as plain text.
std::string Good() { return SaveFile::Encode(testing_support::SaveFolderTest::FullState()); }

std::string GoodJson() {
  return engine::WriteJson(JsonRecord(testing_support::SaveFolderTest::FullState()));
}

// The full state's file with its JSON changed by `edit`.
std::function<std::string()> Edited(std::function<void(JsonRecord&)> edit) {
  // The result runs long after Edited has returned, so it holds its own copy of `edit`; a
  // reference would point to a parameter that is gone.
  return [edit] {
    JsonRecord json = JsonRecord::parse(GoodJson());
    edit(json);
    // Compress takes any text. Encode takes a SaveSlots, which could not carry a wrong type or a
    // missing key.
    return SaveFile::Compress(engine::WriteJson(json));
  };
}

// 50 MiB of spaces in front of a good record: valid JSON when fully inflated, so
// only the inflation limit can stop it. Made here, streamed, and never kept.
std::string GzipBomb() {
  z_stream z{};
  // Adding 16 to the window bits makes zlib write a gzip wrapper; with its own wrapper the file
  // would be turned away as not gzip. The strong compression matters as well: deflate reaches
  // about 1032 to 1 at best, so 50 MiB come to some 51,000 bytes, under the 65536 above which the
  // file would not be read at all.
  EXPECT_EQ(deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY),
            Z_OK);
  std::string out;
  std::string chunk(1024 * 1024, ' ');
  const std::string tail = GoodJson();
  std::string buffer(64 * 1024, '\0');
  // Runs 51 times: i from 0 to 49 feeds 1 MiB of spaces each, and i = 50 feeds the record and ends
  // the stream.
  for (int i = 0; i <= 50; ++i) {
    const bool last = i == 50;
    const std::string& input = last ? tail : chunk;
    // The cast only suits zlib's non-const pointer; deflate reads its input and does not write to
    // it.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    z.avail_in = static_cast<uInt>(input.size());
    int status;
    do {
      z.next_out = reinterpret_cast<Bytef*>(buffer.data());
      z.avail_out = static_cast<uInt>(buffer.size());
      status = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
      out.append(buffer.data(), buffer.size() - z.avail_out);
    } while (z.avail_out == 0 || (last && status != Z_STREAM_END));
  }
  deflateEnd(&z);
  return out;
}

enum class Outcome {
  Repaired,    // read, brought to shape in memory
  MovedAside,  // read whole but unusable: kept as ".corrupt" and replaced by a new state
  Kept,        // too large to be read: left as it is, with a new state in memory only
};

// One damaged file and what a load must make of it. A Repaired case has to bring a `check`, since
// the loop calls it without looking and an empty std::function throws; for the other outcomes it
// stays empty.
struct DamageCase {
  const char* name;
  // A function rather than the bytes, so a file is built only when its turn comes.
  std::function<std::string()> file;
  Outcome outcome;
  // A fragment of the one line the load writes (an error for a kept file, a warning
  // otherwise); nullptr for none.
  const char* line;
  // For a readable file: what the loaded state must hold.
  std::function<void(const SaveSlots&)> check = nullptr;
};

TEST_F(DamagedSaveTest, EveryDamagedSaveEndsInAUsableStateAndNoneIsLost) {
  // The checks hold `full` and `fresh` by reference: `full` for what must survive a repair,
  // `fresh` for what a lost value falls back to.
  const SaveSlots full = FullState();
  const game::LevelData fresh = GameManager::CreateNewSaveSlot();
  const std::vector<DamageCase> cases = {
      {"truncated",
       [] {
         std::string f = Good();
         // Half the file loses the gzip trailer along with the rest of the data.
         return f.substr(0, f.size() / 2);
       },
       Outcome::MovedAside, "ends early"},
      {"bad CRC",
       [] {
         std::string f = Good();
         // The last 8 bytes of a gzip file are a 4-byte checksum and a 4-byte length, so this
         // alters the checksum and leaves data and length right. An XOR with a value other than 0
         // is sure to change the byte.
         f[f.size() - 8] ^= 0x5a;
         return f;
       },
       Outcome::MovedAside, "incorrect data check"},
      {"zero bytes", [] { return std::string(); }, Outcome::MovedAside, "the file is empty"},
      {"filled with NULs", [] { return std::string(4096, '\0'); }, Outcome::MovedAside,
       "not gzip data"},
      {"plain JSON", [] { return GoodJson(); }, Outcome::MovedAside, "not gzip data"},
      {"trailing data", [] { return Good() + "more"; }, Outcome::MovedAside,
       "4 bytes of other data follow"},
      {"a second gzip member", [] { return Good() + Good(); }, Outcome::MovedAside,
       "a second gzip member"},
      {"a 50 MiB gzip bomb", GzipBomb, Outcome::MovedAside, "inflates to more than 1 MiB"},
      // Not read whole, so not known to be damaged: it may be a good save with more after it.
      {"larger than 64 KiB", [] { return Good() + std::string(64 * 1024, 'x'); }, Outcome::Kept,
       "is larger than 65536 bytes"},
      {"nested too deep",
       [] { return SaveFile::Compress(std::string(500, '[') + std::string(500, ']')); },
       Outcome::MovedAside, "deeper than 16"},
      {"not UTF-8", [] { return SaveFile::Compress("{\"slots\":[\"\xff\"]}"); },
       Outcome::MovedAside, "JSON cannot be read"},
      {"not an object", [] { return SaveFile::Compress("[1,2,3]"); }, Outcome::MovedAside,
       "not a JSON object"},
      {"no slots", Edited([](JsonRecord& j) { j["slots"] = JsonRecord::array(); }),
       Outcome::MovedAside, "has no slots"},
      {"wrong types", Edited([](JsonRecord& j) {
         j["slots"][0]["levelsPlayed"] = "seven";
         // A number, but far beyond an int. It has to be refused before it is converted, as such a
         // conversion from double is undefined.
         j["slots"][0]["lastLevelPlayed"] = 1e300;
         j["slots"][1]["isEmpty"] = 1;
         j["slots"][1]["timePlayed"] = "none";
         j["slots"][2]["starsCollected"][5] = "x";
         // Fits an unsigned 32-bit number but not an int, whose largest value is 2147483647; taken
         // over unchecked it could turn negative.
         j["slots"][2]["starsCollected"][6] = 3000000000u;
         j["currentSaveSlot"] = true;
         j["soundVolume"] = "loud";
         // Beyond the largest float, about 3.4e38, so it cannot become a volume although it is a
         // number.
         j["musicVolume"] = 1e300;
         j["language"] = 9.5;
       }),
       Outcome::Repaired, "slots[0].levelsPlayed has the wrong type",
       [&](const SaveSlots& s) {
         // The repair goes value by value: a bad one gets its default, and its neighbours in the
         // same slot keep theirs.
         EXPECT_EQ(s.slots[0].levelsPlayed, 0);
         EXPECT_EQ(s.slots[0].lastLevelPlayed, 0);
         EXPECT_EQ(s.slots[0].timePlayed, full.slots[0].timePlayed);
         EXPECT_TRUE(s.slots[1].isEmpty);
         EXPECT_EQ(s.slots[1].timePlayed, fresh.timePlayed);
         EXPECT_EQ(s.slots[1].movesMade, full.slots[1].movesMade);
         EXPECT_EQ(s.slots[2].starsCollected[4], full.slots[2].starsCollected[4]);
         // Inside a list, too, only the bad entries are replaced. Levels 5 and 6 are locked in a
         // new slot, hence -1, while entry 4 keeps its stars.
         EXPECT_EQ(s.slots[2].starsCollected[5], -1);
         EXPECT_EQ(s.slots[2].starsCollected[6], -1);
         EXPECT_EQ(s.currentSaveSlot, -1);
         EXPECT_EQ(s.soundVolume, 1.0f);
         EXPECT_EQ(s.musicVolume, 1.0f);
         EXPECT_EQ(s.language, 10);
       }},
      {"short and long lists", Edited([](JsonRecord& j) {
         j["slots"][0]["starsCollected"] = JsonRecord::array({3, 2, 1});
         // 70 entries are ten too many: the first 60 stay and the rest are dropped.
         j["slots"][0]["timePlayed"] = JsonRecord(std::vector<int>(70, 7));
         j["slots"][1]["movesMade"] = JsonRecord::array();
       }),
       Outcome::Repaired, "slots[0].starsCollected has 3 entries instead of 60",
       [&](const SaveSlots& s) {
         // The three entries present are kept and the other 57 come from a new slot, so level 12
         // is open again with 0 and level 3 is locked with -1.
         std::vector<int> stars = fresh.starsCollected;
         stars[0] = 3, stars[1] = 2, stars[2] = 1;
         EXPECT_EQ(s.slots[0].starsCollected, stars);
         EXPECT_EQ(s.slots[0].timePlayed, std::vector<int>(60, 7));
         EXPECT_EQ(s.slots[1].movesMade, fresh.movesMade);
         EXPECT_EQ(s.slots[2], full.slots[2]);
       }},
      {"too few slots",
       Edited([](JsonRecord& j) { j["slots"].erase(j["slots"].begin() + 1, j["slots"].end()); }),
       Outcome::Repaired, "slots has 1 entries instead of 3",
       [&](const SaveSlots& s) {
         EXPECT_EQ(s.slots[0], full.slots[0]);
         EXPECT_EQ(s.slots[1], fresh);
         EXPECT_EQ(s.slots[2], fresh);
         // The index is judged against the three slots after filling up. Against the single slot
         // in the file, 1 would have been out of range and become -1.
         EXPECT_EQ(s.currentSaveSlot, 1);
       }},
      {"too many slots", Edited([](JsonRecord& j) {
         j["slots"].push_back(j["slots"][0]);
         // The surplus is cut off whatever it is: the fifth entry is not even an object, and the
         // first three slots still come through unchanged.
         j["slots"].push_back(5);
       }),
       Outcome::Repaired, "slots has 5 entries instead of 3",
       [&](const SaveSlots& s) { EXPECT_EQ(s, full); }},
      {"a slot that is not an object", Edited([](JsonRecord& j) { j["slots"][1] = 42; }),
       Outcome::Repaired, "slots[1] is not an object",
       [&](const SaveSlots& s) { EXPECT_EQ(s.slots[1], fresh); }},
      {"slot index too high", Edited([](JsonRecord& j) { j["currentSaveSlot"] = 3; }),
       Outcome::Repaired, "currentSaveSlot 3 is not a slot",
       [](const SaveSlots& s) { EXPECT_EQ(s.currentSaveSlot, -1); }},
      {"slot index too low", Edited([](JsonRecord& j) { j["currentSaveSlot"] = -2; }),
       Outcome::Repaired, "currentSaveSlot -2 is not a slot",
       [](const SaveSlots& s) { EXPECT_EQ(s.currentSaveSlot, -1); }},
      {"missing keys", Edited([](JsonRecord& j) {
         // Three keys from two levels of the record, to show that a missing key costs its own
         // value alone.
         j.erase("language");
         j.erase("musicVolume");
         j["slots"][2].erase("movesMade");
       }),
       Outcome::Repaired, "language is missing",
       [&](const SaveSlots& s) {
         EXPECT_EQ(s.language, 10);
         EXPECT_EQ(s.musicVolume, 1.0f);
         EXPECT_EQ(s.soundVolume, full.soundVolume);
         EXPECT_EQ(s.slots[2].movesMade, fresh.movesMade);
         EXPECT_EQ(s.slots[2].timePlayed, full.slots[2].timePlayed);
       }},
      {"last levels outside the levels", Edited([](JsonRecord& j) {
         j["slots"][0]["lastLevelPlayed"] = 999;
         j["slots"][1]["lastLevelPlayed"] = -1;
       }),
       Outcome::Repaired, "slots[0].lastLevelPlayed 999 is not a level (0 to 59); it is now 0",
       [&](const SaveSlots& s) {
         EXPECT_EQ(s.slots[0].lastLevelPlayed, 0);
         EXPECT_EQ(s.slots[0].starsCollected, full.slots[0].starsCollected);
         EXPECT_EQ(s.slots[1].lastLevelPlayed, 0);
         // Slot 2 was not edited and 57 is a level, so it stays; only the values outside 0 to 59
         // go to 0.
         EXPECT_EQ(s.slots[2].lastLevelPlayed, 57);
       }},
      {"a file from before the calm settings", Edited([](JsonRecord& j) {
         // The absence of these three keys is not reported, unlike that of `language` above: the
         // case has no line, and the loop then expects no warning.
         j.erase("hideClock");
         j.erase("calmMotion");
         j.erase("calmMotionChosen");
       }),
       Outcome::Repaired, nullptr,
       [&](const SaveSlots& s) {
         EXPECT_FALSE(s.hideClock);
         EXPECT_FALSE(s.calmMotion);
         EXPECT_FALSE(s.calmMotionChosen);
         EXPECT_EQ(s.slots, full.slots);
       }},
      {"a calm setting of the wrong type", Edited([](JsonRecord& j) { j["hideClock"] = 1; }),
       Outcome::Repaired, "hideClock has the wrong type",
       [&](const SaveSlots& s) {
         // A key that is there with the wrong type does get a warning. Only this setting goes back
         // to false; calmMotion keeps the true of the full state.
         EXPECT_FALSE(s.hideClock);
         EXPECT_TRUE(s.calmMotion);
       }},
      {"a language without a table", Edited([](JsonRecord& j) { j["language"] = 21; }),
       Outcome::Repaired, nullptr, [](const SaveSlots& s) { EXPECT_EQ(s.language, 21); }},
  };

  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    // Kept for the comparisons below, which want the same bytes back, either at the save's path or
    // in the copy beside it.
    const std::string damaged = c.file();
    WriteBytes(SavePath(), damaged);

    GameManager::LoadGame();

    // Has to stop the test: the next line looks into the record, which must not be done when there
    // is none.
    ASSERT_TRUE(GameManager::saveslots);
    const SaveSlots& state = *GameManager::saveslots;
    ASSERT_EQ(state.slots.size(), 3u);
    // Whatever the damage, three slots with three lists of 60 entries come out, so a level from 0
    // to 59 is a good index into any of them.
    for (const game::LevelData& slot : state.slots) {
      EXPECT_EQ(slot.starsCollected.size(), 60u);
      EXPECT_EQ(slot.timePlayed.size(), 60u);
      EXPECT_EQ(slot.movesMade.size(), 60u);
    }
    EXPECT_GE(state.currentSaveSlot, -1);
    EXPECT_LE(state.currentSaveSlot, 2);
    switch (c.outcome) {
      case Outcome::MovedAside:
        EXPECT_EQ(state.slots, std::vector<game::LevelData>(3, fresh));
        EXPECT_EQ(state.language, 10);
        // The copy has the damaged bytes unchanged, and the new state already stands in the save's
        // place without a further save.
        EXPECT_EQ(ReadBytes(CorruptPath()), damaged);
        EXPECT_EQ(ReadSaveFile(), state);
        EXPECT_EQ(FolderContents(),
                  (std::vector<std::string>{"Brackenfold.gz", "Brackenfold.gz.corrupt"}));
        break;
      case Outcome::Repaired:
        c.check(state);
        EXPECT_EQ(ReadBytes(SavePath()), damaged);  // repaired in memory; the next save writes it
        EXPECT_EQ(FolderContents(), std::vector<std::string>{"Brackenfold.gz"});
        break;
      case Outcome::Kept:
        EXPECT_EQ(state.slots, std::vector<game::LevelData>(3, fresh));
        EXPECT_EQ(ReadBytes(SavePath()), damaged);
        EXPECT_EQ(FolderContents(), std::vector<std::string>{"Brackenfold.gz"});
        break;
    }
    const bool kept = c.outcome == Outcome::Kept;
    // Only a kept file stops the saves, and the player is to be told so.
    EXPECT_EQ(GameManager::TakeSaveProblemToTell(),
              kept ? std::optional(game::SaveProblem::CannotSave) : std::nullopt);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), kept ? 1u : 0u);
    // One load gives at most one warning, however much it repairs: the case with wrong types has
    // ten bad values and still a single line.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), !kept && c.line ? 1u : 0u);
    if (c.line) {
      EXPECT_TRUE(log.Contains(c.line)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    }

    // The game goes on with it: a slot is chosen, a result saved and read back; a kept
    // file stays as it was, and the refused saves say nothing more.
    GameManager::SetCurrentSaveSlot(0);
    // Level 59 is the last entry of the list, the first to be missed if a short list had not been
    // filled up.
    GameManager::SetStars(59, 3);
    if (kept) {
      EXPECT_FALSE(GameManager::SaveGame());
      EXPECT_EQ(ReadBytes(SavePath()), damaged);
      // Choosing the slot and SaveGame were both refused, and the one line is still the error from
      // the load.
      EXPECT_EQ(log.Lines().size(), 1u);
      continue;
    }
    ASSERT_TRUE(GameManager::SaveGame());
    // A copy, since the record is emptied on the next line. For a repaired file this is the moment
    // the repair reaches the disk, and the load must then find the same state.
    const SaveSlots saved = *GameManager::saveslots;
    GameManager::saveslots.reset();
    GameManager::LoadGame();
    EXPECT_EQ(GameManager::saveslots, saved);
  }
}

TEST_F(DamagedSaveTest, EveryDamagedStartKeepsItsFileUpToFiveTheNewestFirst) {
  // The plain words are not gzip data, so each such start moves its file aside. The unload makes
  // the next start read the path again.
  const auto damagedStart = [&](const std::string& bytes) {
    WriteBytes(SavePath(), bytes);
    GameManager::UnloadGame();
    GameManager::LoadGame();
  };
  damagedStart("first");
  damagedStart("second");
  EXPECT_EQ(ReadBytes(CorruptPath()), "second");
  // Age 0 is the plain ".corrupt" and age 1 is ".corrupt.1": the second start has pushed the first
  // file one place back before taking the front.
  EXPECT_EQ(ReadBytes(SaveFile::CorruptPath(SavePath(), 1)), "first");

  // Six damaged starts for five places: each pushes the older copies back by one, so "second" ends
  // at age 4 and "first" falls off the end.
  for (const char* bytes : {"third", "fourth", "fifth", "sixth"}) damagedStart(bytes);
  const std::vector<std::string> kept = {"sixth", "fifth", "fourth", "third", "second"};
  for (int age = 0; age < 5; ++age)
    EXPECT_EQ(ReadBytes(SaveFile::CorruptPath(SavePath(), age)), kept[age]) << age;
  EXPECT_EQ(FolderContents(),
            (std::vector<std::string>{"Brackenfold.gz", "Brackenfold.gz.corrupt",
                                      "Brackenfold.gz.corrupt.1", "Brackenfold.gz.corrupt.2",
                                      "Brackenfold.gz.corrupt.3", "Brackenfold.gz.corrupt.4"}));
  // One warning for each start; dropping the oldest copy adds none.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 6u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(DamagedSaveTest, ASaveThatIsNotAPlainFileIsLeftAsItIsAndTheStartGoesOn) {
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"a folder",
       [&] {
         std::filesystem::create_directory(SavePath());
         // With something inside, the folder cannot be deleted by a plain remove or replaced by
         // renaming a file onto it.
         WriteBytes(SavePath() / "inside", "kept");
       }},
#ifndef __EMSCRIPTEN__  // where mkfifo makes a plain file
      // Opened without O_NONBLOCK, a pipe with no writer would hold the start for ever.
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(SavePath().c_str(), 0600), 0); }},
#endif
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    // remove_all is needed because the folder of the first case is not empty.
    std::filesystem::remove_all(SavePath());
    GameManager::UnloadGame();
    log.Clear();
    make();
    // Asks for the type without opening the thing, as reading a pipe without a writer would wait.
    // The link itself is looked at, not what it points to.
    const auto type = std::filesystem::symlink_status(SavePath()).type();

    GameManager::LoadGame();

    EXPECT_EQ(GameManager::SaveSlots(),
              std::vector<game::LevelData>(3, GameManager::CreateNewSaveSlot()));
    EXPECT_EQ(std::filesystem::symlink_status(SavePath()).type(), type);
    // Nothing was moved aside and no new save written next to it: the new state lives in memory
    // only.
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"Brackenfold.gz"});
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_TRUE(log.Contains("is not a plain file")) << log.Lines()[0].text;
    EXPECT_EQ(GameManager::TakeSaveProblemToTell(), game::SaveProblem::CannotSave);
    // A setting is written at once, so this is already a refused save; with the SaveGame below
    // that makes two, and neither may add a line to the log.
    GameManager::SetSoundVolume(0.0f);
    EXPECT_FALSE(GameManager::SaveGame());
    EXPECT_EQ(std::filesystem::symlink_status(SavePath()).type(), type);
    EXPECT_EQ(log.Lines().size(), 1u);
  }
  std::filesystem::remove_all(SavePath());
}

}  // namespace
