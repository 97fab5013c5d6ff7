#pragma once
// The level creator's operations and fields by name: the panel makes a button of
// each operation, and scripts press them and set the fields as a designer would
// (docs/automation.md: `creator NAME`, `creator-set FIELD VALUES`).

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class LevelCreator_Tumblewick;

struct CreatorOperation {
  const char* name;
  void (LevelCreator_Tumblewick::*run)();
};
// Every operation of the tool, in the panel's order.
[[nodiscard]] std::span<const CreatorOperation> CreatorOperations();

// Runs the operation, or test-play's "TestPlay" and "StopTestPlay", on the open
// creator; false with the reason when there is none or no such operation.
bool RunCreatorCommand(std::string_view name, std::string& error);

// Sets one field from words: `rows 3`, `blockedTiles 4 7` (none clears the list),
// `kittenData 2,0,1` (id,tile,rotation), `animalData 0,4,1 3,8,0`,
// `fenceData 5,0 5,1` (tile,rotation). Values outside the panel's ranges are
// refused, and a refused command changes nothing.
bool SetCreatorField(std::string_view field, const std::vector<std::string>& values,
                     std::string& error);

}  // namespace game
