#pragma once
// The cat-and-sheep board as the level creator edits it, and its level file: the
// placement records of the panel, the saved record (`TileData`, one `NewTile`
// per tile in tile-index order), and the conversions between the two.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A board is at most 6 x 6 tiles, numbered row by row from 0.
inline constexpr int kMinBoardSide = 1;
inline constexpr int kMaxBoardSide = 6;
inline constexpr int kMaxTileIndex = kMaxBoardSide * kMaxBoardSide - 1;
inline constexpr int kKittenKinds = 5;
inline constexpr int kAnimalKinds = 11;
// Quarter turns to the right, about the vertical axis.
inline constexpr int kMaxRotation = 3;
// Larger than any board the panel can make (36 tiles with a fence or four on each).
inline constexpr std::size_t kMaxLevelFileBytes = 64 * 1024;

struct KittenData {
  std::int32_t kittenId = 0;
  std::int32_t kittenPos = 0;
  std::int32_t kittenRotation = 0;
  bool operator==(const KittenData&) const = default;
};

struct AnimalData {
  std::int32_t animalId = 0;
  std::int32_t animalPos = 0;
  std::int32_t animalRotation = 0;
  bool operator==(const AnimalData&) const = default;
};

struct FenceData {
  std::int32_t fencePos = 0;
  std::int32_t fenceRotation = 0;
  bool operator==(const FenceData&) const = default;
};

struct NewTile {
  std::int32_t id = 0;
  bool isBlocked = false;
  bool isWinTile = false;
  std::int32_t winTileRot = -1;
  bool hasKitten = false;
  std::int32_t kittenId = -1;
  std::int32_t kittenPos = -1;
  std::int32_t kittenRot = -1;
  bool hasAnimal = false;
  std::int32_t animalId = -1;
  std::int32_t animalRot = -1;
  std::int32_t fences = 0;
  std::vector<std::int32_t> fencesRot;
  bool operator==(const NewTile&) const = default;
};

struct TileData {
  std::int32_t levelId = 0;
  std::int32_t rows = 0;
  std::int32_t columns = 0;
  std::vector<NewTile> tiles;
  bool operator==(const TileData&) const = default;
};

// What the designer edits in the panel, apart from the file's number.
struct BoardFields {
  std::int32_t levelId = 0;
  std::vector<std::int32_t> blockedTiles;
  std::vector<std::int32_t> winTiles;
  std::vector<std::int32_t> winTilesRot;  // parallel to winTiles
  std::int32_t rows = kMinBoardSide;
  std::int32_t columns = kMinBoardSide;
  KittenData kittenData;
  std::vector<AnimalData> animalData;
  std::vector<FenceData> fenceData;
  bool operator==(const BoardFields&) const = default;
};

// The record of the fields' board with `tileCount` tiles, as many as are laid
// out: none before the grid is laid out or after it is cleared, and the old
// layout's count when rows or columns have changed since. An animal is saved on
// its tile only once (the first in the list); every fence on a tile is saved
// there, in list order.
[[nodiscard]] TileData BuildTileData(const BoardFields& fields, int tileCount);
// The panel's fields of a loaded record: what `LoadLevel` puts in the panel.
[[nodiscard]] BoardFields FieldsOfTileData(const TileData& data);

// The file's text: the record as one compact JSON line and a line end.
[[nodiscard]] std::string WriteLevelText(const TileData& data);

struct LevelTextRead {
  bool ok = false;
  TileData data;
  std::string error;  // why the text is not a level, when ok is false
};
// Reads the first line of a level file's bytes and checks every value against
// the board's ranges; a text that fails any check gives no record at all. The
// tile list need not have rows x columns entries (a save writes the tiles laid
// out, whatever the fields say), but no more than the largest board has.
[[nodiscard]] LevelTextRead ReadLevelText(std::string_view bytes);

}  // namespace game
