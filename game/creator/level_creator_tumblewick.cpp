/*
 * Lays the board out as scene objects from the designer's fields, and loads and saves those fields
 * as a level file. The grid has to come first, since the kitten, animals and fences take their
 * positions from the tile objects. Those are found by child index under tileParent, so the order
 * in which tiles are made is their numbering. Each part has its own parent, which is emptied
 * before the part is laid out again, so repeated spawning does not pile objects up. Loading and
 * saving both pass through tileData and report their outcome as the last message.
 */
#include "game/creator/level_creator_tumblewick.h"

#include <algorithm>
#include <system_error>

#include "engine/assets/file_read.h"
#include "engine/core/log.h"
#include "engine/core/quoted_text.h"
#include "engine/platform/file_write.h"
#include "engine/platform/paths.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

Quaternion QuarterTurns(int turns) {
  return Quaternion::Euler(0.0f, 90.0f * static_cast<float>(turns), 0.0f);
}

bool Contains(const std::vector<std::int32_t>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// A file saved after rows or columns changed holds the tiles of the old layout;
// the board is laid out from rows and columns all the same, so the designer is told.
std::string TileCountNote(const TileData& data) {
  // For example, a file of 4 rows and 5 columns that holds 16 tiles is compared with 20 and gets
  // the note "its 16 tiles are laid out as 4 x 5".
  const std::size_t laidOut = static_cast<std::size_t>(data.rows) * data.columns;
  if (data.tiles.size() == laidOut) return "";
  return "; its " + std::to_string(data.tiles.size()) + " tiles are laid out as " +
         std::to_string(data.rows) + " x " + std::to_string(data.columns);
}

// The tile's children: the first is its floor, hidden on a blocked tile; the
// third is the win marker, shown only on a win tile.
constexpr std::size_t kFloorChild = 0;
constexpr std::size_t kWinMarkerChild = 2;

}  // namespace

void LevelCreator_Tumblewick::OnCreate() { current = *this; }

void LevelCreator_Tumblewick::OnDestroy() {
  // Clears the reference only while it still names this tool, so a creator opened before this one
  // is destroyed keeps its place.
  if (current.Get() == this) current = {};
}

void LevelCreator_Tumblewick::Report(std::string message, bool error) {
  if (error) {
    engine::Log::Error(message);
  } else {
    engine::Log::Info(message);
  }
  lastMessage_ = std::move(message);
  lastMessageIsError_ = error;
}

std::filesystem::path LevelCreator_Tumblewick::LevelFilePath() const {
  return engine::Paths::PersistentDataPath().string() + "/Vantorel/LevelData/tumblewick/level" +
         std::to_string(level) + ".txt";
}

GameObject* LevelCreator_Tumblewick::TileObject(int index) const {
  GameObject* parent = tileParent.Get();
  // The negative check must come before the cast, which would turn -1 into a huge index.
  if (!parent || index < 0) return nullptr;
  return parent->GetChild(static_cast<std::size_t>(index));
}

void LevelCreator_Tumblewick::ClearChildren(GameObject* parent) {
  if (!parent) return;
  // The children are gathered before the first is destroyed, so the walk by index does not depend
  // on how destroying changes the parent's list.
  std::vector<GameObject*> children;
  for (std::size_t i = 0; i < parent->ChildCount(); ++i) children.push_back(parent->GetChild(i));
  for (GameObject* child : children) GetWorld().DestroyDetached(*child);
}

void LevelCreator_Tumblewick::ClearGrid() { ClearChildren(tileParent.Get()); }
void LevelCreator_Tumblewick::ClearKitten() { ClearChildren(kittenParent.Get()); }
void LevelCreator_Tumblewick::ClearAnimals() { ClearChildren(sheepParent.Get()); }
void LevelCreator_Tumblewick::ClearFences() { ClearChildren(fencesParent.Get()); }

// Removes the objects only. The fields keep their values, so SpawnFullBoard can bring the board
// back.
void LevelCreator_Tumblewick::Reset() {
  ClearGrid();
  ClearKitten();
  ClearAnimals();
  ClearFences();
}

void LevelCreator_Tumblewick::SpawnGrid() {
  // Each win tile takes the rotation at its own position in the other list, so the lengths must
  // match. On a mismatch the return comes before ClearGrid, and the former tiles stay in place.
  if (winTiles.size() != winTilesRot.size()) {
    engine::Log::Warning("The grid is not laid out: " + std::to_string(winTiles.size()) +
                         " win tiles have " + std::to_string(winTilesRot.size()) + " rotations.");
    return;
  }
  GameObject* parent = tileParent.Get();
  if (!tile || !parent) return;
  ClearGrid();
  // The layout runs on clamped copies; the fields themselves are not altered.
  const int rowCount = std::clamp(rows, kMinBoardSide, kMaxBoardSide);
  const int columnCount = std::clamp(columns, kMinBoardSide, kMaxBoardSide);
  // Centres the grid on the origin. With 4 rows the first stands at -1.5 times tileOffset and the
  // last at +1.5 times it.
  startPos = {(tileOffset * static_cast<float>(rowCount) - tileOffset) * -0.5f, 0.0f,
              (tileOffset * static_cast<float>(columnCount) - tileOffset) * -0.5f};
  for (int r = 0; r < rowCount; ++r) {
    for (int c = 0; c < columnCount; ++c) {
      // Tiles are numbered along the columns first: on a board with 5 columns, row 1, column 2 is
      // tile 7. Instantiating in this same order makes the child index equal the number, which
      // TileObject relies on.
      const int i = r * columnCount + c;
      const Vector3 at{tileOffset * static_cast<float>(r) + startPos.x, startPos.y,
                       tileOffset * static_cast<float>(c) + startPos.z};
      GameObject& made = tile->Instantiate(GetWorld(), at, Quaternion::Identity(), parent);
      // Board input finds a tile by its tag and reads its number from the name.
      made.SetName(std::to_string(i));
      made.SetTag("Tile");
      // If a tile is listed twice, the first entry gives the rotation.
      const auto win = std::find(winTiles.begin(), winTiles.end(), i);
      if (win != winTiles.end()) {
        if (GameObject* marker = made.GetChild(kWinMarkerChild)) {
          marker->SetActive(true);
          const auto slot = static_cast<std::size_t>(win - winTiles.begin());
          marker->GetTransform().SetRotation(QuarterTurns(winTilesRot[slot]));
        }
      }
      if (Contains(blockedTiles, i)) {
        if (GameObject* floor = made.GetChild(kFloorChild)) floor->SetActive(false);
      }
    }
  }
}

void LevelCreator_Tumblewick::PlaceOnTile(
    const std::vector<std::shared_ptr<const engine::ObjectTemplate>>& kinds, int kind,
    const char* what, int tileIndex, int rotation, GameObject* parent) {
  if (!parent) return;
  // The kind is used as an index, so its bounds are tested before the slot is read. An empty slot
  // counts as a missing kind.
  if (kind < 0 || static_cast<std::size_t>(kind) >= kinds.size() || !kinds[kind]) {
    engine::Log::Warning(std::string("There is no ") + what + " of kind " + std::to_string(kind) +
                         "; it is left out.");
    return;
  }
  // The position is read from the tile object, not worked out from the fields, so a piece lands on
  // the grid that is really in the scene.
  GameObject* on = TileObject(tileIndex);
  if (!on) {
    engine::Log::Warning(std::string("The ") + what + " on tile " + std::to_string(tileIndex) +
                         " is left out: the board has " +
                         std::to_string(tileParent ? tileParent->ChildCount() : 0) + " tiles.");
    return;
  }
  kinds[kind]->Instantiate(GetWorld(), on->GetTransform().Position(), QuarterTurns(rotation),
                           parent);
}

void LevelCreator_Tumblewick::SpawnKitten() {
  // Lays the grid out only when there is none. An existing one is kept even if rows or columns
  // have changed since, until SpawnGrid runs. The animals and fences below do the same.
  if (tileParent && tileParent->ChildCount() == 0) SpawnGrid();
  ClearKitten();
  PlaceOnTile(kittens, kittenData.kittenId, "kitten", kittenData.kittenPos,
              kittenData.kittenRotation, kittenParent.Get());
}

void LevelCreator_Tumblewick::SpawnAnimals() {
  if (tileParent && tileParent->ChildCount() == 0) SpawnGrid();
  ClearAnimals();
  for (const AnimalData& animal : animalData) {
    PlaceOnTile(animals, animal.animalId, "animal", animal.animalPos, animal.animalRotation,
                sheepParent.Get());
  }
}

void LevelCreator_Tumblewick::SpawnFences() {
  if (tileParent && tileParent->ChildCount() == 0) SpawnGrid();
  ClearFences();
  // The single fence template is passed as a list of one with kind 0, so an unset template ends in
  // the same warning as an unknown kind.
  for (const FenceData& placed : fenceData)
    PlaceOnTile({fence}, 0, "fence", placed.fencePos, placed.fenceRotation, fencesParent.Get());
}

void LevelCreator_Tumblewick::SpawnFullBoard() {
  SpawnGrid();
  SpawnKitten();
  SpawnAnimals();
  SpawnFences();
}

void LevelCreator_Tumblewick::LoadLevel() {
  const std::filesystem::path path = LevelFilePath();
  const engine::FileReadResult read = engine::ReadWholeFile(path, kMaxLevelFileBytes);
  // Tested before the general failure, because a level that does not exist yet is reported as
  // plain news and not as an error.
  if (read.status == engine::FileReadStatus::Missing) {
    Report("There is no level " + std::to_string(level) + " to load (" +
               engine::QuoteForMessage(path.string()) + ").",
           false);
    return;
  }
  if (!read.ok) {
    Report("Level " + std::to_string(level) + " is not loaded: " + read.error +
               ". The board is unchanged.",
           true);
    return;
  }
  // Everything is checked before anything is replaced: a bad file costs no unsaved work.
  LevelTextRead parsed = ReadLevelText(read.bytes);
  if (!parsed.ok) {
    Report("Level " + std::to_string(level) + " is not loaded: " + parsed.error +
               ". The board is unchanged.",
           true);
    return;
  }
  Reset();
  tileData = std::move(parsed.data);
  // Assigns only the BoardFields part of the tool, so the level number, templates and parents
  // survive the load.
  static_cast<BoardFields&>(*this) = FieldsOfTileData(tileData);
  SpawnFullBoard();
  Report("Level " + std::to_string(level) + " loaded" + TileCountNote(tileData) + ".", false);
}

void LevelCreator_Tumblewick::SaveLevel() {
  const std::filesystem::path path = LevelFilePath();
  // The count comes from the tile objects in the scene, not from rows times columns. The two
  // differ when the fields were changed without laying the grid out again.
  tileData = BuildTileData(*this, tileParent ? static_cast<int>(tileParent->ChildCount()) : 0);
  std::error_code made;
  std::filesystem::create_directories(path.parent_path(), made);
  // If the folder cannot be made, the write is not tried and this reason is the one reported;
  // otherwise the string is handed to the write for its own. A folder that already exists is no
  // error.
  std::string error = made ? made.message() : std::string();
  if (made || !engine::WriteWholeFile(path, WriteLevelText(tileData), error)) {
    Report("Level " + std::to_string(level) + " is not saved to " +
               engine::QuoteForMessage(path.string()) + ": " + error + ".",
           true);
    return;
  }
  Report("Level " + std::to_string(level) + " saved.", false);
}

}  // namespace game
