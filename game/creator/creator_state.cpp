/*
 * Turns the open level creator into a JSON record for the state dump. The fields are copied from
 * the tool, while the board is worked out from the scene's objects: tile numbers from positions,
 * rotations from the way objects face, kinds from names. Nothing here changes the tool or the
 * scene, and missing parents give empty lists.
 */
#include "game/creator/creator_state.h"

#include <cmath>

#include "engine/scene/game_object.h"

#include "game/creator/creator_test_play.h"
#include "game/creator/level_creator_tumblewick.h"

namespace game {
namespace {

using engine::GameObject;
using engine::JsonRecord;

JsonRecord Fields(const LevelCreator_Tumblewick& tool) {
  // Made as an array before the loop, so a level without animals dumps an empty list.
  JsonRecord animals = JsonRecord::array();
  for (const AnimalData& a : tool.animalData)
    animals.push_back({{"id", a.animalId}, {"pos", a.animalPos}, {"rot", a.animalRotation}});
  JsonRecord fences = JsonRecord::array();
  for (const FenceData& f : tool.fenceData)
    fences.push_back({{"pos", f.fencePos}, {"rot", f.fenceRotation}});
  return {{"level", tool.level},
          {"levelId", tool.levelId},
          {"rows", tool.rows},
          {"columns", tool.columns},
          {"tileOffset", tool.tileOffset},
          {"blockedTiles", tool.blockedTiles},
          {"winTiles", tool.winTiles},
          {"winTilesRot", tool.winTilesRot},
          {"kittenData",
           {{"id", tool.kittenData.kittenId},
            {"pos", tool.kittenData.kittenPos},
            {"rot", tool.kittenData.kittenRotation}}},
          {"animalData", animals},
          {"fenceData", fences}};
}

// The laid-out tile an object stands on, -1 for none.
int TileUnder(const LevelCreator_Tumblewick& tool, const GameObject& object) {
  // Compares x and z only, so an object's height above the tile does not matter, and allows 0.01
  // for rounding. The answer is the tile's place among the parent's children, which therefore has
  // to follow the board's numbering.
  const engine::Vector3 at = object.GetTransform().Position();
  const GameObject* tiles = tool.tileParent.Get();
  for (std::size_t i = 0; tiles && i < tiles->ChildCount(); ++i) {
    const engine::Vector3 centre = tiles->GetChild(i)->GetTransform().Position();
    if (std::abs(centre.x - at.x) < 0.01f && std::abs(centre.z - at.z) < 0.01f)
      return static_cast<int>(i);
  }
  return -1;
}

// Quarter turns to the right that the object is turned by.
int QuarterTurns(const GameObject& object) {
  const engine::Vector3 ahead = object.GetTransform().Forward();
  const float degrees = std::atan2(ahead.x, ahead.z) * 180.0f / 3.14159265f;
  // Rounds to the nearest quarter and brings it into 0 to 3. Facing -x gives -90 degrees, so -1,
  // and the remainder stays -1; adding 4 before the second remainder makes it 3.
  return (static_cast<int>(std::lround(degrees / 90.0f)) % 4 + 4) % 4;
}

// The kind of a laid-out object: the index of its template among kinds.
int KindOf(const GameObject& object,
           const std::vector<std::shared_ptr<const engine::ObjectTemplate>>& kinds) {
  // Relies on a laid-out object still bearing its template's key as its name; a renamed one gives
  // -1. Empty entries are skipped but still count towards the index.
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (kinds[i] && kinds[i]->Key() == object.Name()) return static_cast<int>(i);
  }
  return -1;
}

// Lists the children of one parent in their order. Passing null for kinds leaves out "id", as is
// done for fences, which come in one kind.
JsonRecord Placed(const LevelCreator_Tumblewick& tool, const GameObject* parent,
                  const std::vector<std::shared_ptr<const engine::ObjectTemplate>>* kinds) {
  JsonRecord placed = JsonRecord::array();
  for (std::size_t i = 0; parent && i < parent->ChildCount(); ++i) {
    const GameObject& object = *parent->GetChild(i);
    JsonRecord entry = JsonRecord::object();
    if (kinds) entry["id"] = KindOf(object, *kinds);
    entry["tile"] = TileUnder(tool, object);
    entry["rot"] = QuarterTurns(object);
    placed.push_back(std::move(entry));
  }
  return placed;
}

JsonRecord LaidOutTiles(const LevelCreator_Tumblewick& tool) {
  JsonRecord tiles = JsonRecord::array();
  const GameObject* parent = tool.tileParent.Get();
  for (std::size_t i = 0; parent && i < parent->ChildCount(); ++i) {
    const GameObject& tile = *parent->GetChild(i);
    const engine::Vector3 at = tile.GetTransform().Position();
    // Children are taken by position, in the order BuildTile adds them: 0 is the grass, 2 the win
    // marker. Their own switches are read, so the answer does not depend on whether a parent is
    // active.
    const GameObject* floor = tile.GetChild(0);
    const GameObject* marker = tile.GetChild(2);
    const bool win = marker && marker->ActiveSelf();
    // A tile without a win marker showing gets winRot -1, which cannot be mistaken for rotation 0.
    tiles.push_back({{"name", tile.Name()},
                     {"position", JsonRecord::array({at.x, at.z})},
                     {"blocked", floor && !floor->ActiveSelf()},
                     {"win", win},
                     {"winRot", win ? QuarterTurns(*marker) : -1}});
  }
  return tiles;
}

JsonRecord TestPlay(const LevelCreator_Tumblewick& tool) {
  const auto* play = tool.GetComponent<CreatorTestPlay>();
  // A tool without test-play dumps null here, unlike one whose test-play is merely stopped.
  if (!play) return nullptr;
  return {{"playing", play->IsPlaying()},
          {"ended", play->TryEnded()},
          {"kittenTile", play->KittenTile()},
          {"message", play->LastMessage()}};
}

}  // namespace

JsonRecord CreatorState() {
  const LevelCreator_Tumblewick* tool = LevelCreator_Tumblewick::current.Get();
  if (!tool) return nullptr;
  JsonRecord state = JsonRecord::object();
  state["fields"] = Fields(*tool);
  // Tiles, kittens, animals and fences are read from separate parents, so an object under the
  // wrong parent shows up in the wrong list.
  state["board"] = {{"tiles", LaidOutTiles(*tool)},
                    {"kitten", Placed(*tool, tool->kittenParent.Get(), &tool->kittens)},
                    {"animals", Placed(*tool, tool->sheepParent.Get(), &tool->animals)},
                    {"fences", Placed(*tool, tool->fencesParent.Get(), nullptr)}};
  state["message"] = tool->LastMessage();
  state["testPlay"] = TestPlay(*tool);
  return state;
}

}  // namespace game
