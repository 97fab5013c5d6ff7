/*
 * Carries out level creator commands given as text, so that a script can do what a designer does
 * by hand. An operation name is matched against a table of member functions and then against the
 * two test-play commands, while a field name picks the parser and range for its words. Both entry
 * points look the open tool up again on each call and fail with a message when there is none.
 * Setting a field only stores the value: the objects in the scene follow when an operation lays
 * the board out again. Parsed values are gathered aside and assigned once every word has passed.
 */
#include "game/creator/creator_commands.h"

#include <charconv>
#include <limits>
#include <optional>

#include "engine/core/quoted_text.h"
#include "engine/scene/game_object.h"

#include "game/creator/creator_test_play.h"
#include "game/creator/level_creator_tumblewick.h"

namespace game {
namespace {

using Tool = LevelCreator_Tumblewick;

// Both CreatorOperations and RunCreatorCommand read this table, so a new operation needs only a
// row here. Names are matched whole and with their case: "Reset" runs, "reset" does not.
constexpr CreatorOperation kOperations[] = {
    {"SpawnGrid", &Tool::SpawnGrid},           {"SpawnKitten", &Tool::SpawnKitten},
    {"SpawnAnimals", &Tool::SpawnAnimals},     {"SpawnFences", &Tool::SpawnFences},
    {"SpawnFullBoard", &Tool::SpawnFullBoard}, {"ClearGrid", &Tool::ClearGrid},
    {"ClearKitten", &Tool::ClearKitten},       {"ClearAnimals", &Tool::ClearAnimals},
    {"ClearFences", &Tool::ClearFences},       {"Reset", &Tool::Reset},
    {"LoadLevel", &Tool::LoadLevel},           {"SaveLevel", &Tool::SaveLevel},
    {"ClearInspector", &Tool::ClearInspector},
};

// Both ends belong to the range.
struct Range {
  std::int32_t low;
  std::int32_t high;
};
// The upper limit is a constant, not the present rows times columns. A tile number beyond the
// current board is therefore accepted here, and PlaceOnTile leaves out whatever stands on it, with
// a warning.
constexpr Range kTile{0, kMaxTileIndex};
constexpr Range kRotation{0, kMaxRotation};
constexpr Range kSide{kMinBoardSide, kMaxBoardSide};

// The whole text must be the number: for "4x" the parse stops at the x, short of the end, and
// gives nothing. Empty text, a leading space or plus sign, and a number too large for 32 bits are
// refused as well.
std::optional<std::int32_t> Number(std::string_view text, Range range) {
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value < range.low || value > range.high) return std::nullopt;
  return value;
}

// "a,b,c" within the ranges, one number per range.
std::optional<std::vector<std::int32_t>> Tuple(std::string_view text,
                                               std::initializer_list<Range> ranges) {
  std::vector<std::int32_t> values;
  for (const Range& range : ranges) {
    // Without a comma, substr(0, npos) takes all that is left, which is how the last number is
    // read.
    const std::size_t comma = text.find(',');
    const auto value = Number(text.substr(0, comma), range);
    if (!value) return std::nullopt;
    values.push_back(*value);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    // Too few numbers: "2,0" against three ranges runs out of commas at the second value and is
    // refused, rather than parsing an empty third.
    if (comma == std::string_view::npos && values.size() < ranges.size()) return std::nullopt;
  }
  // Too many numbers: "2,0,1,5" against three ranges still has "5" left here.
  if (!text.empty()) return std::nullopt;
  return values;
}

std::string Described(Range range) {
  return std::to_string(range.low) + " to " + std::to_string(range.high);
}

// kittenData ID,TILE,ROT: the kitten's kind, tile and rotation.
bool SetKittenData(Tool& tool, const std::vector<std::string>& values, std::string& error) {
  const Range kitten{0, kKittenKinds - 1};
  const auto read =
      values.size() == 1 ? Tuple(values[0], {kitten, kTile, kRotation}) : std::nullopt;
  if (!read) {
    error = "kittenData takes id,tile,rotation (id 0 to 4, tile 0 to 35, rotation 0 to 3)";
    return false;
  }
  tool.kittenData = {(*read)[0], (*read)[1], (*read)[2]};
  return true;
}

// animalData ID,TILE,ROT ...: every animal's kind, tile and rotation.
bool SetAnimalData(Tool& tool, const std::vector<std::string>& values, std::string& error) {
  const Range animal{0, kAnimalKinds - 1};
  std::vector<AnimalData> read;
  // With no words the loop does not run and the list ends up empty, which is how a script removes
  // all animals.
  for (const std::string& word : values) {
    const auto entry = Tuple(word, {animal, kTile, kRotation});
    if (!entry) {
      error =
          "animalData takes id,tile,rotation entries (id 0 to 10, tile 0 to 35, rotation "
          "0 to 3), not " +
          engine::QuoteForMessage(word);
      return false;
    }
    read.push_back({(*entry)[0], (*entry)[1], (*entry)[2]});
  }
  // Reached only when every entry has passed, so one bad entry leaves the former list whole.
  tool.animalData = std::move(read);
  return true;
}

// fenceData TILE,ROT ...: every fence's tile and rotation.
bool SetFenceData(Tool& tool, const std::vector<std::string>& values, std::string& error) {
  std::vector<FenceData> read;
  for (const std::string& word : values) {
    const auto entry = Tuple(word, {kTile, kRotation});
    if (!entry) {
      error = "fenceData takes tile,rotation entries (tile 0 to 35, rotation 0 to 3), not " +
              engine::QuoteForMessage(word);
      return false;
    }
    read.push_back({(*entry)[0], (*entry)[1]});
  }
  tool.fenceData = std::move(read);
  return true;
}

}  // namespace

std::span<const CreatorOperation> CreatorOperations() { return kOperations; }

// True means that the name was found and its function called, not that the work succeeded.
// Loading, saving and test-play leave their outcome in their own last message.
bool RunCreatorCommand(std::string_view name, std::string& error) {
  Tool* tool = Tool::current.Get();
  if (!tool) {
    error = "the level creator is not open";
    return false;
  }
  for (const CreatorOperation& operation : kOperations) {
    if (name == operation.name) {
      (tool->*operation.run)();
      return true;
    }
  }
  // Without a test-play component both names fall through to the unknown operation message.
  auto* play = tool->GetComponent<CreatorTestPlay>();
  if (play && name == "TestPlay") {
    play->StartTry();
    return true;
  }
  if (play && name == "StopTestPlay") {
    play->StopTry();
    return true;
  }
  error = "there is no operation " + engine::QuoteForMessage(name);
  return false;
}

bool SetCreatorField(std::string_view field, const std::vector<std::string>& values,
                     std::string& error) {
  Tool* tool = Tool::current.Get();
  if (!tool) {
    error = "the level creator is not open";
    return false;
  }
  // Fields of a single number: no word or two words are refused like a bad number, and the field
  // keeps its value.
  const auto one = [&](Range range, std::int32_t& out) {
    const auto value = values.size() == 1 ? Number(values[0], range) : std::nullopt;
    if (!value) {
      error = std::string(field) + " takes one number from " + Described(range);
      return false;
    }
    out = *value;
    return true;
  };
  // Order and duplicates are kept as given. Order matters for winTiles and winTilesRot, which are
  // paired by position.
  const auto list = [&](Range range, std::vector<std::int32_t>& out) {
    std::vector<std::int32_t> read;
    for (const std::string& word : values) {
      const auto value = Number(word, range);
      if (!value) {
        error = std::string(field) + " takes numbers from " + Described(range) + ", not " +
                engine::QuoteForMessage(word);
        return false;
      }
      read.push_back(*value);
    }
    out = std::move(read);
    return true;
  };
  constexpr Range kAny{std::numeric_limits<std::int32_t>::min(),
                       std::numeric_limits<std::int32_t>::max()};
  if (field == "level") return one({0, kAny.high}, tool->level);
  if (field == "levelId") return one(kAny, tool->levelId);
  if (field == "rows") return one(kSide, tool->rows);
  if (field == "columns") return one(kSide, tool->columns);
  if (field == "blockedTiles") return list(kTile, tool->blockedTiles);
  // The win tiles and their rotations are set by separate commands, so their lengths may differ in
  // between. SpawnGrid lays nothing out until they agree again.
  if (field == "winTiles") return list(kTile, tool->winTiles);
  if (field == "winTilesRot") return list(kRotation, tool->winTilesRot);
  if (field == "kittenData") return SetKittenData(*tool, values, error);
  if (field == "animalData") return SetAnimalData(*tool, values, error);
  if (field == "fenceData") return SetFenceData(*tool, values, error);
  error = "there is no field " + engine::QuoteForMessage(field);
  return false;
}

}  // namespace game
