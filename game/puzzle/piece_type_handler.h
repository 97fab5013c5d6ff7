#pragma once
// The piece-type table: a level names its pieces by index into this table, and
// each entry says which shape the piece has and which of its cells carry a
// stink cloud. The table is shipped as JSON and shared by the puzzle scene.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class PieceTypes : std::int32_t {
  Double = 0,
  Triple = 1,
  Quintuple = 2,
  QuintupleMirrored = 3
};

struct PieceType {
  PieceTypes type = PieceTypes::Double;
  std::vector<std::int32_t> blockedParts;  // indices into the piece's ordered cells
  bool operator==(const PieceType&) const = default;
};

class PieceTypeHandler {
 public:
  // The shipped table.
  [[nodiscard]] static std::filesystem::path DefaultPath();
  // Reads a table; a damaged file, or anything but a plain file in its place, gives
  // no table and one error line naming it.
  [[nodiscard]] static std::shared_ptr<PieceTypeHandler> FromFile(
      const std::filesystem::path& path);
  [[nodiscard]] static std::optional<std::vector<PieceType>> ParseTypes(std::string_view text,
                                                                        std::string& error);

  std::vector<PieceType> types;
};

}  // namespace game
