/*
 * Converts the save record to JSON and back, and merges two records that grew apart.
 * ShapeSaveSlots checks the outer object, then shapes slot by slot; FieldReader passes each value
 * through a converter and falls back to the new state's value, and the notes from slots and
 * settings land in one repairs list. MergeSaveSlots compares this copy with its start-up record to
 * tell which settings it changed. kCalmFields drives the writing, reading and merging of the calm
 * flags, so a flag left out of it would be neither written nor read.
 */
#include "game/state/save_slots.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <utility>

namespace game {
namespace {

using engine::JsonRecord;

// The grown-ups' calm settings, written after the language in this order.
constexpr std::array<std::pair<const char*, bool SaveSlots::*>, 3> kCalmFields{{
    {"hideClock", &SaveSlots::hideClock},
    {"calmMotion", &SaveSlots::calmMotion},
    {"calmMotionChosen", &SaveSlots::calmMotionChosen},
}};

// The readers below accept only what converts without loss: an int32 field never
// takes a fraction, a string or a number outside int32, and a volume never takes a
// number outside float. Anything else counts as the wrong type.
std::optional<int> AsInt(const JsonRecord& value) {
  // The unsigned test comes first because is_number_integer is true for unsigned values too. Read
  // as int64, 18446744073709551615 would wrap to -1 and pass the range check below.
  if (value.is_number_unsigned()) {
    const auto n = value.get<std::uint64_t>();
    if (n <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
      return static_cast<int>(n);
  } else if (value.is_number_integer()) {
    const auto n = value.get<std::int64_t>();
    if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
      return static_cast<int>(n);
  }
  return std::nullopt;
}

std::optional<float> AsFloat(const JsonRecord& value) {
  if (!value.is_number()) return std::nullopt;
  const double n = value.get<double>();
  constexpr double kMax = std::numeric_limits<float>::max();
  // Written as a negated range so that NaN, which fails every comparison, is refused too. A value
  // such as 1e39 stops here because casting a double outside float's range is undefined.
  if (!(n >= -kMax && n <= kMax)) return std::nullopt;
  return static_cast<float>(n);
}

std::optional<bool> AsBool(const JsonRecord& value) {
  if (!value.is_boolean()) return std::nullopt;
  return value.get<bool>();
}

// Reads the fields of one object, noting every field that had to take its fallback.
class FieldReader {
 public:
  // Keeps references to the object and the repairs list, so both must outlive the reader. `where`
  // is put straight before the key: "slots[0]." gives notes such as "slots[0].isEmpty is missing".
  FieldReader(const JsonRecord& object, std::string where, std::vector<std::string>& repairs)
      : object_(object), where_(std::move(where)), repairs_(repairs) {}

  // T comes from the fallback, so the converter must return an optional of that same type. A field
  // gets at most one note here: Find reports a missing one, this method a mistyped one.
  template <typename T, typename Convert>
  T Read(const char* key, const T& fallback, Convert convert) {
    const JsonRecord* value = Find(key);
    if (!value) return fallback;
    if (std::optional<T> converted = convert(*value)) return *converted;
    Note(key, "has the wrong type");
    return fallback;
  }

  // A field that older files do not have: its absence is no repair.
  template <typename T, typename Convert>
  T ReadNewer(const char* key, const T& fallback, Convert convert) {
    // Asks before Read does, since Find would note the absence. A field that is present but
    // mistyped is still noted.
    if (!object_.contains(key)) return fallback;
    return Read(key, fallback, convert);
  }

  // A list as long as `fallback`: entries that fit are kept, the rest come from `fallback`.
  std::vector<int> ReadList(const char* key, const std::vector<int>& fallback) {
    const JsonRecord* value = Find(key);
    if (!value) return fallback;
    if (!value->is_array()) {
      Note(key, "has the wrong type");
      return fallback;
    }
    std::vector<int> list = fallback;
    // With 60 fallback entries, a file list of 58 leaves the last two at their fallback, and one
    // of 62 loses its last two. Mistyped entries are counted only within this shared part.
    const std::size_t kept = std::min(value->size(), list.size());
    std::size_t mistyped = 0;
    for (std::size_t i = 0; i < kept; ++i) {
      if (std::optional<int> entry = AsInt((*value)[i])) {
        list[i] = *entry;
      } else {
        ++mistyped;
      }
    }
    if (value->size() != list.size()) {
      Note(key, "has " + std::to_string(value->size()) + " entries instead of " +
                    std::to_string(list.size()));
    }
    if (mistyped > 0) Note(key, "has " + std::to_string(mistyped) + " entries of the wrong type");
    return list;
  }

  void Note(const char* key, const std::string& what) {
    repairs_.push_back(where_ + key + " " + what);
  }

 private:
  // The pointer leads into object_ and is good only while that record stays unchanged.
  const JsonRecord* Find(const char* key) {
    const auto it = object_.find(key);
    if (it != object_.end()) return &*it;
    Note(key, "is missing");
    return nullptr;
  }

  const JsonRecord& object_;
  std::string where_;
  std::vector<std::string>& repairs_;
};

LevelData ShapeSlot(const JsonRecord& json, const LevelData& fresh, const std::string& where,
                    std::vector<std::string>& repairs) {
  if (!json.is_object()) {
    repairs.push_back(where + " is not an object");
    return fresh;
  }
  FieldReader reader(json, where + ".", repairs);
  LevelData slot;
  slot.isEmpty = reader.Read("isEmpty", fresh.isEmpty, AsBool);
  slot.lastLevelPlayed = reader.Read("lastLevelPlayed", fresh.lastLevelPlayed, AsInt);
  // The level select opens on this level's difficulty: one outside the levels would
  // open on none, with every level locked.
  const int levels = static_cast<int>(fresh.starsCollected.size());
  if (slot.lastLevelPlayed < 0 || slot.lastLevelPlayed >= levels) {
    // Noted before the reset, so that the message names the rejected value.
    reader.Note("lastLevelPlayed", std::to_string(slot.lastLevelPlayed) + " is not a level (0 to " +
                                       std::to_string(levels - 1) + "); it is now 0");
    slot.lastLevelPlayed = 0;
  }
  slot.levelsPlayed = reader.Read("levelsPlayed", fresh.levelsPlayed, AsInt);
  slot.starsCollected = reader.ReadList("starsCollected", fresh.starsCollected);
  slot.timePlayed = reader.ReadList("timePlayed", fresh.timePlayed);
  slot.movesMade = reader.ReadList("movesMade", fresh.movesMade);
  return slot;
}

// A best time or fewest moves, where 0 means none yet.
int LeastRecorded(int a, int b) {
  // A plain minimum would let 0 win: a time of 42 merged with an unplayed 0 must stay 42.
  if (a == 0) return b;
  if (b == 0) return a;
  return std::min(a, b);
}

// This copy's value where it changed it since its start, else the file's.
template <typename T>
T Newer(const T& file, const T& mine, const T& start) {
  // With a start of 1.0, a file value of 0.8 and 0.5 here, the result is 0.5; were this copy still
  // at 1.0, it would be 0.8. A value changed and then set back counts as unchanged.
  return mine != start ? mine : file;
}

LevelData MergeSlot(const LevelData& file, const LevelData& mine, const LevelData& start) {
  LevelData slot = file;
  slot.isEmpty = file.isEmpty && mine.isEmpty;
  slot.lastLevelPlayed = Newer(file.lastLevelPlayed, mine.lastLevelPlayed, start.lastLevelPlayed);
  // Adds only what this copy gained: a start of 5, 7 here and 6 in the file give 8. A count that
  // fell below its start adds nothing rather than lowering the file's.
  slot.levelsPlayed = file.levelsPlayed + std::max(0, mine.levelsPlayed - start.levelsPlayed);
  // The larger number is the better result because locked is -1, open 0 and stars 1 to 3.
  for (std::size_t i = 0; i < slot.starsCollected.size() && i < mine.starsCollected.size(); ++i)
    slot.starsCollected[i] = std::max(file.starsCollected[i], mine.starsCollected[i]);
  for (std::size_t i = 0; i < slot.timePlayed.size() && i < mine.timePlayed.size(); ++i)
    slot.timePlayed[i] = LeastRecorded(file.timePlayed[i], mine.timePlayed[i]);
  for (std::size_t i = 0; i < slot.movesMade.size() && i < mine.movesMade.size(); ++i)
    slot.movesMade[i] = LeastRecorded(file.movesMade[i], mine.movesMade[i]);
  return slot;
}

}  // namespace

void to_json(engine::JsonRecord& json, const LevelData& slot) {
  json = JsonRecord::object();
  json["isEmpty"] = slot.isEmpty;
  json["lastLevelPlayed"] = slot.lastLevelPlayed;
  json["levelsPlayed"] = slot.levelsPlayed;
  json["starsCollected"] = slot.starsCollected;
  json["timePlayed"] = slot.timePlayed;
  json["movesMade"] = slot.movesMade;
}

void to_json(engine::JsonRecord& json, const SaveSlots& saveSlots) {
  json = JsonRecord::object();
  // Each element goes through the LevelData overload above, which the JSON library finds by
  // argument-dependent lookup; it must therefore stay in LevelData's namespace under this name.
  json["slots"] = saveSlots.slots;
  json["currentSaveSlot"] = saveSlots.currentSaveSlot;
  json["soundVolume"] = saveSlots.soundVolume;
  json["musicVolume"] = saveSlots.musicVolume;
  json["language"] = saveSlots.language;
  for (const auto& [key, field] : kCalmFields) json[key] = saveSlots.*field;
}

ShapedSaveSlots ShapeSaveSlots(const engine::JsonRecord& json, const SaveSlots& newState) {
  ShapedSaveSlots result;
  if (!json.is_object()) {
    result.error = "the record is not a JSON object";
    return result;
  }
  const auto slotsIt = json.find("slots");
  // An empty list is an error, while one of the wrong length is only repaired further down.
  if (slotsIt == json.end() || !slotsIt->is_array() || slotsIt->empty()) {
    result.error = "the record has no slots";
    return result;
  }
  const JsonRecord& slots = *slotsIt;
  std::vector<std::string>& repairs = result.repairs;

  SaveSlots shaped;
  const std::size_t slotCount = newState.slots.size();
  for (std::size_t i = 0; i < slotCount; ++i) {
    // Slots the file lacks come from the new state, and surplus ones are never looked at. Neither
    // is noted here; the length check after the loop makes one note for the whole list.
    shaped.slots.push_back(i < slots.size() ? ShapeSlot(slots[i], newState.slots[i],
                                                        "slots[" + std::to_string(i) + "]", repairs)
                                            : newState.slots[i]);
  }
  FieldReader reader(json, "", repairs);
  if (slots.size() != slotCount) {
    reader.Note("slots", "has " + std::to_string(slots.size()) + " entries instead of " +
                             std::to_string(slotCount));
  }
  shaped.currentSaveSlot = reader.Read("currentSaveSlot", newState.currentSaveSlot, AsInt);
  // The slot count is cast to int because in an unsigned comparison -1, meaning no current slot,
  // would turn into a huge number and be rejected. With three slots, -1 to 2 pass and 3 becomes
  // -1.
  if (shaped.currentSaveSlot < -1 || shaped.currentSaveSlot >= static_cast<int>(slotCount)) {
    reader.Note("currentSaveSlot", std::to_string(shaped.currentSaveSlot) + " is not a slot");
    shaped.currentSaveSlot = -1;
  }
  shaped.soundVolume = reader.Read("soundVolume", newState.soundVolume, AsFloat);
  shaped.musicVolume = reader.Read("musicVolume", newState.musicVolume, AsFloat);
  // A language outside the ones the game writes (kLanguages) is kept: the translations fall back on
  // their own.
  shaped.language = reader.Read("language", newState.language, AsInt);
  for (const auto& [key, field] : kCalmFields)
    shaped.*field = reader.ReadNewer(key, newState.*field, AsBool);
  // Set only at the end, so a result holds either a value or an error, not both.
  result.value = std::move(shaped);
  return result;
}

SaveSlots MergeSaveSlots(const SaveSlots& file, const SaveSlots& mine, const SaveSlots& start) {
  SaveSlots merged = file;
  for (std::size_t i = 0; i < merged.slots.size(); ++i) {
    // A slot that either other record lacks stays as the file has it.
    if (i < mine.slots.size() && i < start.slots.size())
      merged.slots[i] = MergeSlot(file.slots[i], mine.slots[i], start.slots[i]);
  }
  merged.currentSaveSlot = Newer(file.currentSaveSlot, mine.currentSaveSlot, start.currentSaveSlot);
  merged.soundVolume = Newer(file.soundVolume, mine.soundVolume, start.soundVolume);
  merged.musicVolume = Newer(file.musicVolume, mine.musicVolume, start.musicVolume);
  merged.language = Newer(file.language, mine.language, start.language);
  for (const auto& [key, field] : kCalmFields)
    merged.*field = Newer(file.*field, mine.*field, start.*field);
  return merged;
}

}  // namespace game
