/*
 * Turns the designer's board fields into a per-tile record and back, and that record into one line
 * of JSON and back. A save goes through BuildTileData and then WriteLevelText; a load goes through
 * ReadLevelText and then FieldsOfTileData. Checking is done on the reading side: FieldReader
 * fetches each value, keeps the first error and turns later reads into no-ops, so callers read
 * straight on and ask Failed() at the end. The functions share no state, but TileRecord and
 * ReadTile must agree on key names and on -1 for absent things.
 */
#include "game/creator/tumblewick_records.h"

#include <algorithm>
#include <limits>

#include "engine/assets/json_record.h"

namespace game {
namespace {

using engine::JsonRecord;

// The position of value in list, or -1.
int IndexIn(const std::vector<std::int32_t>& list, std::int32_t value) {
  const auto it = std::find(list.begin(), list.end(), value);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Writes all the keys for a bare tile too, with -1 where there is no kitten, animal or win marker,
// since ReadTile takes a missing key as an error. A new key has to be added in both.
JsonRecord TileRecord(const NewTile& tile) {
  JsonRecord record = JsonRecord::object();
  record["id"] = tile.id;
  record["isBlocked"] = tile.isBlocked;
  record["isWinTile"] = tile.isWinTile;
  record["winTileRot"] = tile.winTileRot;
  record["hasKitten"] = tile.hasKitten;
  record["kittenId"] = tile.kittenId;
  record["kittenPos"] = tile.kittenPos;
  record["kittenRot"] = tile.kittenRot;
  record["hasAnimal"] = tile.hasAnimal;
  record["animalId"] = tile.animalId;
  record["animalRot"] = tile.animalRot;
  record["fences"] = tile.fences;
  record["fencesRot"] = tile.fencesRot;
  return record;
}

// Reads one record's values in turn; the first that is missing, of the wrong type
// or out of range stops the reading and names itself.
class FieldReader {
 public:
  FieldReader(const JsonRecord& record, std::string where)
      : record_(record), where_(std::move(where)) {}

  [[nodiscard]] bool Failed() const { return !error_.empty(); }
  [[nodiscard]] const std::string& Error() const { return error_; }

  // Gives 0 on failure, which callers must not take for a value before they have looked at
  // Failed(). Both bounds are allowed values.
  std::int32_t Int(const char* key, std::int32_t low, std::int32_t high) {
    const JsonRecord* value = Find(key);
    if (!value) return 0;
    if (!value->is_number_integer()) return Fail(key, "is not a whole number"), 0;
    // A number past what 64 bits hold with a sign would wrap round to a small one.
    const bool huge = value->is_number_unsigned() &&
                      value->get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max();
    // An oversized number becomes 4294967295, above the highest possible bound, so the range check
    // refuses it. Read directly, 18446744073709551615 could turn into -1 and pass as none.
    const auto wide =
        huge ? std::int64_t{std::numeric_limits<std::uint32_t>::max()} : value->get<std::int64_t>();
    if (wide < low || wide > high)
      return Fail(key, "is " + value->dump() + ", not " + Range(low, high)), 0;
    return static_cast<std::int32_t>(wide);
  }
  // A value that is `none` (-1) unless `present`, when it must be within low to high.
  std::int32_t IntOrNone(const char* key, bool present, std::int32_t low, std::int32_t high) {
    // The key is needed even when nothing is present, and must then be exactly -1: a tile with
    // hasKitten false and kittenId 2 is refused with "is 2, not -1".
    return present ? Int(key, low, high) : Int(key, -1, -1);
  }
  bool Bool(const char* key) {
    const JsonRecord* value = Find(key);
    if (!value) return false;
    if (!value->is_boolean()) return Fail(key, "is not true or false"), false;
    return value->get<bool>();
  }
  const JsonRecord* Array(const char* key) {
    const JsonRecord* value = Find(key);
    if (value && !value->is_array()) return Fail(key, "is not a list"), nullptr;
    return value;
  }
  // Only the first error is kept, so the message names the value where reading went wrong: a
  // kittenId of 9 on tile 3 gives tile 3: "kittenId" is 9, not 0 to 4.
  void Fail(const std::string& key, const std::string& why) {
    if (error_.empty()) error_ = where_ + "\"" + key + "\" " + why;
  }

 private:
  static std::string Range(std::int32_t low, std::int32_t high) {
    return low == high ? std::to_string(low) : std::to_string(low) + " to " + std::to_string(high);
  }
  const JsonRecord* Find(const char* key) {
    // Once a read has failed, the later ones find nothing and fall back to their empty values
    // without touching the error.
    if (Failed()) return nullptr;
    const auto it = record_.find(key);
    if (it == record_.end()) {
      Fail(key, "is missing");
      return nullptr;
    }
    return &*it;
  }

  const JsonRecord& record_;
  std::string where_;
  std::string error_;
};

// One tile of a board of `tileCount` tiles, at position `index` of the list.
bool ReadTile(const JsonRecord& record, int index, int tileCount, NewTile& tile,
              std::string& error) {
  const std::string where = "tile " + std::to_string(index) + ": ";
  if (!record.is_object()) {
    error = where + "is not a record";
    return false;
  }
  FieldReader read(record, where);
  constexpr std::int32_t kMaxFences = std::numeric_limits<std::int32_t>::max();
  // The bounds are both index, so a tile's id must be its place in the list; reordered or repeated
  // tiles are refused here.
  tile.id = read.Int("id", index, index);
  tile.isBlocked = read.Bool("isBlocked");
  tile.isWinTile = read.Bool("isWinTile");
  // Each flag is read before the values that hang on it, since it decides which values IntOrNone
  // accepts.
  tile.winTileRot = read.IntOrNone("winTileRot", tile.isWinTile, 0, kMaxRotation);
  tile.hasKitten = read.Bool("hasKitten");
  tile.kittenId = read.IntOrNone("kittenId", tile.hasKitten, 0, kKittenKinds - 1);
  tile.kittenPos = read.IntOrNone("kittenPos", tile.hasKitten, 0, tileCount - 1);
  tile.kittenRot = read.IntOrNone("kittenRot", tile.hasKitten, 0, kMaxRotation);
  tile.hasAnimal = read.Bool("hasAnimal");
  tile.animalId = read.IntOrNone("animalId", tile.hasAnimal, 0, kAnimalKinds - 1);
  tile.animalRot = read.IntOrNone("animalRot", tile.hasAnimal, 0, kMaxRotation);
  tile.fences = read.Int("fences", 0, kMaxFences);
  if (const JsonRecord* rotations = read.Array("fencesRot")) {
    if (rotations->size() != static_cast<std::size_t>(tile.fences)) {
      read.Fail("fencesRot", "has " + std::to_string(rotations->size()) + " rotations for " +
                                 std::to_string(tile.fences) + " fences");
    }
    for (const JsonRecord& rotation : *rotations) {
      // Also ends the loop at once when the length did not match.
      if (read.Failed()) break;
      if (!rotation.is_number_integer() || rotation.get<std::int64_t>() < 0 ||
          rotation.get<std::int64_t>() > kMaxRotation) {
        read.Fail("fencesRot", "holds " + engine::WriteJson(rotation) + ", not a rotation 0 to 3");
        break;
      }
      tile.fencesRot.push_back(rotation.get<std::int32_t>());
    }
  }
  if (read.Failed()) error = read.Error();
  return !read.Failed();
}

}  // namespace

// Asks for each tile index what the fields place there, so a position outside 0 to tileCount - 1
// matches no tile and is left out: with tileCount 4, blockedTiles {1, 7} blocks tile 1 only. What
// a tile lacks keeps the -1 that ReadTile demands.
TileData BuildTileData(const BoardFields& fields, int tileCount) {
  TileData data;
  data.levelId = fields.levelId;
  data.rows = fields.rows;
  data.columns = fields.columns;
  for (int i = 0; i < tileCount; ++i) {
    NewTile tile;
    tile.id = i;
    tile.isBlocked = IndexIn(fields.blockedTiles, i) >= 0;
    // The place in winTiles is also the place in winTilesRot: with winTiles {5, 2} and winTilesRot
    // {1, 3}, tile 2 is found at 1 and gets rotation 3.
    const int win = IndexIn(fields.winTiles, i);
    tile.isWinTile = win >= 0;
    if (tile.isWinTile) {
      // A win tile whose rotation is missing (the lists out of step) keeps its marker unturned.
      const auto at = static_cast<std::size_t>(win);
      tile.winTileRot = at < fields.winTilesRot.size() ? fields.winTilesRot[at] : 0;
    }
    if (fields.kittenData.kittenPos == i) {
      tile.hasKitten = true;
      tile.kittenId = fields.kittenData.kittenId;
      tile.kittenPos = i;
      tile.kittenRot = fields.kittenData.kittenRotation;
    }
    const auto animal = std::find_if(fields.animalData.begin(), fields.animalData.end(),
                                     [i](const AnimalData& a) { return a.animalPos == i; });
    if (animal != fields.animalData.end()) {
      tile.hasAnimal = true;
      tile.animalId = animal->animalId;
      tile.animalRot = animal->animalRotation;
    }
    for (const FenceData& fence : fields.fenceData) {
      if (fence.fencePos != i) continue;
      // Count and list grow together, as ReadTile refuses a tile whose fences differs from the
      // length of fencesRot.
      ++tile.fences;
      tile.fencesRot.push_back(fence.fenceRotation);
    }
    data.tiles.push_back(std::move(tile));
  }
  return data;
}

// Takes positions from the place in the tile list rather than from id, and fences from fencesRot
// rather than from the count. The lists come out in tile order, so a board saved with winTiles {5,
// 2} comes back as {2, 5}, with the rotations moved along.
BoardFields FieldsOfTileData(const TileData& data) {
  BoardFields fields;
  fields.levelId = data.levelId;
  fields.rows = data.rows;
  fields.columns = data.columns;
  for (std::size_t at = 0; at < data.tiles.size(); ++at) {
    const NewTile& tile = data.tiles[at];
    const auto i = static_cast<std::int32_t>(at);
    if (tile.isBlocked) fields.blockedTiles.push_back(i);
    if (tile.isWinTile) {
      fields.winTiles.push_back(i);
      fields.winTilesRot.push_back(tile.winTileRot);
    }
    if (tile.hasKitten) fields.kittenData = {tile.kittenId, tile.kittenPos, tile.kittenRot};
    if (tile.hasAnimal) fields.animalData.push_back({tile.animalId, i, tile.animalRot});
    for (std::int32_t rotation : tile.fencesRot) fields.fenceData.push_back({i, rotation});
  }
  return fields;
}

std::string WriteLevelText(const TileData& data) {
  JsonRecord record = JsonRecord::object();
  record["levelId"] = data.levelId;
  record["rows"] = data.rows;
  record["columns"] = data.columns;
  JsonRecord tiles = JsonRecord::array();
  for (const NewTile& tile : data.tiles) tiles.push_back(TileRecord(tile));
  record["tiles"] = std::move(tiles);
  return engine::WriteJson(record) + "\n";
}

LevelTextRead ReadLevelText(std::string_view bytes) {
  LevelTextRead result;
  if (bytes.size() > kMaxLevelFileBytes) {
    result.error = "it is larger than " + std::to_string(kMaxLevelFileBytes) + " bytes";
    return result;
  }
  // Without a line end find gives npos and the whole text is the line. Whatever follows the first
  // line is ignored.
  std::string_view line = bytes.substr(0, bytes.find('\n'));
  // A file with CRLF line ends leaves the carriage return on the line.
  if (line.ends_with('\r')) line.remove_suffix(1);
  engine::JsonParseResult parsed = engine::ParseJson(line, {.maxBytes = kMaxLevelFileBytes});
  if (!parsed.value) {
    result.error = "its first line is not JSON (" + parsed.error + ")";
    return result;
  }
  const JsonRecord& record = *parsed.value;
  if (!record.is_object()) {
    result.error = "its first line is not a record";
    return result;
  }
  FieldReader read(record, "");
  TileData data;
  data.levelId = read.Int("levelId", std::numeric_limits<std::int32_t>::min(),
                          std::numeric_limits<std::int32_t>::max());
  data.rows = read.Int("rows", kMinBoardSide, kMaxBoardSide);
  data.columns = read.Int("columns", kMinBoardSide, kMaxBoardSide);
  const JsonRecord* tiles = read.Array("tiles");
  constexpr std::size_t kMostTiles = kMaxTileIndex + 1;
  if (tiles && tiles->size() > kMostTiles) {
    read.Fail("tiles", "has " + std::to_string(tiles->size()) + " tiles, more than the " +
                           std::to_string(kMostTiles) + " of a " + std::to_string(kMaxBoardSide) +
                           " x " + std::to_string(kMaxBoardSide) + " board");
  }
  if (read.Failed()) {
    result.error = read.Error();
    return result;
  }
  // No failure up to here means tiles is not null, as Array gives null only along with an error.
  // The count limits kittenPos in each tile.
  const int tileCount = static_cast<int>(tiles->size());
  for (std::size_t i = 0; i < tiles->size(); ++i) {
    NewTile tile;
    if (!ReadTile((*tiles)[i], static_cast<int>(i), tileCount, tile, result.error)) return result;
    data.tiles.push_back(std::move(tile));
  }
  result.ok = true;
  result.data = std::move(data);
  return result;
}

}  // namespace game
