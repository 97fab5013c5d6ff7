/*
 * Converts a level to JSON text and back. Writing goes from ToJson() through the two to_json()
 * functions, which are chosen by argument type. Reading is stricter: FromJson() parses the text,
 * then checks the root, the board size and the three lists in turn, and the first failure fills
 * error and ends the read. The record is built in a local, so a caller gets a whole level or none.
 */
#include "game/puzzle/brackenfold_level_data.h"

namespace game {
namespace {

bool ReadIntList(const engine::JsonRecord& object, const char* key, std::vector<std::int32_t>& out,
                 std::string& error) {
  const auto it = object.find(key);
  if (it == object.end()) {
    error = std::string("the key \"") + key + "\" is missing";
    return false;
  }
  if (!it->is_array()) {
    error = std::string("\"") + key + "\" is not a list";
    return false;
  }
  // Checked before copying, so the list stays bounded: 1024 entries pass, 1025 do not.
  if (it->size() > BrackenfoldLevelData::kMaxListLength) {
    error = std::string("\"") + key + "\" has too many entries";
    return false;
  }
  // From here on a failure can leave out partly filled; FromJson() then drops the whole record.
  out.clear();
  for (const auto& entry : *it) {
    if (!entry.is_number_integer()) {
      error = std::string("\"") + key + "\" holds something that is not a whole number";
      return false;
    }
    const auto value = entry.get<std::int64_t>();
    // Compared as 64 bits, because narrowing first would hide the overflow: 2147483648 would turn
    // into -2147483648 and pass.
    if (value < INT32_MIN || value > INT32_MAX) {
      error = std::string("\"") + key + "\" holds a number out of range";
      return false;
    }
    out.push_back(static_cast<std::int32_t>(value));
  }
  return true;
}

bool ReadSide(const engine::JsonRecord& size, const char* key, std::int32_t& out,
              std::string& error) {
  const auto it = size.find(key);
  if (it == size.end()) {
    error = std::string("the key \"gridSize\".\"") + key + "\" is missing";
    return false;
  }
  if (!it->is_number_integer()) {
    error = std::string("\"gridSize\".\"") + key + "\" is not a whole number";
    return false;
  }
  const auto value = it->get<std::int64_t>();
  // Both ends are allowed: 0 and 32 pass, while 33 is refused with "is 33, outside 0 to 32".
  if (value < 0 || value > BrackenfoldLevelData::kMaxSide) {
    error = std::string("\"gridSize\".\"") + key + "\" is " + std::to_string(value) +
            ", outside 0 to " + std::to_string(BrackenfoldLevelData::kMaxSide);
    return false;
  }
  out = static_cast<std::int32_t>(value);
  return true;
}

}  // namespace

void to_json(engine::JsonRecord& j, const GridSize& size) {
  j = engine::JsonRecord{{"x", size.x}, {"y", size.y}};
}

void to_json(engine::JsonRecord& j, const BrackenfoldLevelData& level) {
  j = engine::JsonRecord::object();
  // Uses the GridSize overload above and gives a nested object such as {"x":3,"y":3}.
  j["gridSize"] = level.gridSize;
  j["pieceTypes"] = level.pieceTypes;
  j["skunkPositions"] = level.skunkPositions;
  j["friendlyPositions"] = level.friendlyPositions;
}

std::string BrackenfoldLevelData::ToJson() const {
  return engine::WriteJson(engine::JsonRecord(*this));
}

std::optional<BrackenfoldLevelData> BrackenfoldLevelData::FromJson(std::string_view text,
                                                                   std::string& error) {
  engine::JsonParseResult parsed = engine::ParseJson(text, {kMaxTextBytes, 8});
  if (!parsed.value) {
    error = parsed.error;
    return std::nullopt;
  }
  const engine::JsonRecord& root = *parsed.value;
  if (!root.is_object()) {
    error = "the text is not one JSON object";
    return std::nullopt;
  }
  BrackenfoldLevelData level;
  // Every key is required: "{}" is a damaged text, not an empty 0 x 0 level.
  const auto size = root.find("gridSize");
  if (size == root.end()) {
    error = "the key \"gridSize\" is missing";
    return std::nullopt;
  }
  if (!size->is_object()) {
    error = "\"gridSize\" is not an object";
    return std::nullopt;
  }
  if (!ReadSide(*size, "x", level.gridSize.x, error) ||
      !ReadSide(*size, "y", level.gridSize.y, error))
    return std::nullopt;
  // The chain stops at the first list that fails, so error names that one. Tile ids are not
  // compared with the board here: on a 3 x 3 board an id of 40 is still read.
  if (!ReadIntList(root, "pieceTypes", level.pieceTypes, error) ||
      !ReadIntList(root, "skunkPositions", level.skunkPositions, error) ||
      !ReadIntList(root, "friendlyPositions", level.friendlyPositions, error))
    return std::nullopt;
  return level;
}

}  // namespace game
