#pragma once
// The player's saved progress and settings: three slots of per-level results plus
// the sound, music and language settings and the grown-ups' calm settings. This is
// the record the save file holds,
// written as compact JSON with its fields in declaration order.

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/json_record.h"

#include "game/state/languages.h"

namespace game {

// One save slot. The lists have one entry per global level (60).
struct LevelData {
  bool isEmpty = true;
  int lastLevelPlayed = 0;
  int levelsPlayed = 0;
  std::vector<int> starsCollected;  // -1 locked, 0 open, 1 to 3 best stars
  std::vector<int> timePlayed;      // best time in whole seconds, 0 none yet
  std::vector<int> movesMade;       // fewest moves, 0 none yet

  bool operator==(const LevelData&) const = default;
};

struct SaveSlots {
  std::vector<LevelData> slots;
  int currentSaveSlot = -1;
  float soundVolume = 1.0f;
  float musicVolume = 1.0f;
  int language = kFallbackLanguageCode;
  // The grown-ups' calm settings. Files from before them load with both off.
  bool hideClock = false;
  bool calmMotion = false;
  // A grown-up has set calmMotion; until then the device's wish for less motion rules.
  bool calmMotionChosen = false;

  bool operator==(const SaveSlots&) const = default;
};

void to_json(engine::JsonRecord& json, const LevelData& slot);
void to_json(engine::JsonRecord& json, const SaveSlots& saveSlots);

// What reading a record gave: the record, or why the record holds no usable
// slots. `repairs` names each field that had to be brought to shape.
struct ShapedSaveSlots {
  std::optional<SaveSlots> value;
  std::vector<std::string> repairs;
  std::string error;
};

// Reads a parsed record leniently, so that one bad field never costs the rest of
// the progress: a missing or mistyped field takes its value from `newState` (a
// missing calm setting silently, as older files have none), lists
// become exactly as long as the new slot's, with the new slot's entries as padding,
// there are exactly as many slots as in `newState`, a current slot outside
// -1 .. slots-1 becomes -1, and a last level played outside the levels becomes 0.
// A record that is not an object or has no slots is an error.
[[nodiscard]] ShapedSaveSlots ShapeSaveSlots(const engine::JsonRecord& json,
                                             const SaveSlots& newState);

// What a copy of the game that could not write while another did keeps once it
// may: `file` is what the other copy left, `mine` this copy's record and `start`
// what this copy read when it started. Per level the better result of either (more
// stars, or open over locked; the shorter time and the fewer moves, 0 counting as
// none); per slot the file's count of levels played plus this copy's wins. The
// settings, the current slot and each slot's last level played are the file's,
// but for those this copy has changed since its start: its own choice is newer
// than its stale start-up state. All three records have the shape ShapeSaveSlots gives.
[[nodiscard]] SaveSlots MergeSaveSlots(const SaveSlots& file, const SaveSlots& mine,
                                       const SaveSlots& start);

}  // namespace game
