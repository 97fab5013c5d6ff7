#pragma once
// One level of the puzzle: the board's size, the pieces in their start slots,
// and the tiles where skunks and friendly animals stand. Stored as compact JSON
// with the keys in field order.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/json_record.h"

namespace game {

struct GridSize {
  std::int32_t x = 0;  // columns, along the board's x axis
  std::int32_t y = 0;  // rows, along its z axis
  bool operator==(const GridSize&) const = default;
};

struct BrackenfoldLevelData {
  GridSize gridSize;
  std::vector<std::int32_t> pieceTypes;         // entry i: piece-type index for start slot i
  std::vector<std::int32_t> skunkPositions;     // tile ids
  std::vector<std::int32_t> friendlyPositions;  // tile ids

  bool operator==(const BrackenfoldLevelData&) const = default;

  // Limits that keep a damaged text from building an unplayable or endless board.
  static constexpr std::int32_t kMaxSide = 32;
  static constexpr std::size_t kMaxListLength = 1024;
  static constexpr std::size_t kMaxTextBytes = 64 * 1024;

  [[nodiscard]] std::string ToJson() const;
  // Reads a level text. Unknown keys are ignored; a malformed text, one over 64 KiB,
  // a missing key, keys of the wrong type or a board side outside 0..32 give no
  // record and the reason in error.
  [[nodiscard]] static std::optional<BrackenfoldLevelData> FromJson(std::string_view text,
                                                                    std::string& error);
};

void to_json(engine::JsonRecord& j, const GridSize& size);
void to_json(engine::JsonRecord& j, const BrackenfoldLevelData& level);

}  // namespace game
