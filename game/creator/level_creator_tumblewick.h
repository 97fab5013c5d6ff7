#pragma once
// The design-time tool for cat-and-sheep boards: the designer sets a board in its
// fields, lays it out in the scene from the templates, and saves it to, or loads
// it from, a numbered level file under the data folder. Nothing in the game calls
// it; every operation is started from the designer panel (or a script).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/object_template.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include "game/creator/tumblewick_records.h"

namespace engine {
class GameObject;
}

namespace game {

class LevelCreator_Tumblewick final : public engine::Component, public BoardFields {
 public:
  static inline engine::Ref<LevelCreator_Tumblewick> current;

  std::shared_ptr<const engine::ObjectTemplate> tile;
  std::shared_ptr<const engine::ObjectTemplate> fence;
  std::vector<std::shared_ptr<const engine::ObjectTemplate>> kittens;  // by kitten id
  std::vector<std::shared_ptr<const engine::ObjectTemplate>> animals;  // by animal id
  engine::Ref<engine::GameObject> tileParent;
  engine::Ref<engine::GameObject> fencesParent;
  engine::Ref<engine::GameObject> kittenParent;
  engine::Ref<engine::GameObject> sheepParent;
  engine::Vector3 startPos{};
  float tileOffset = 1.0f;
  std::int32_t level = 0;
  TileData tileData;

  void SpawnGrid();
  void SpawnKitten();
  void SpawnAnimals();
  void SpawnFences();
  void SpawnFullBoard();
  void ClearGrid();
  void ClearKitten();
  void ClearAnimals();
  void ClearFences();
  void Reset();
  // The children leave the parent at once and are destroyed at the frame's end,
  // so a layout right after a clear finds only its own tiles by index.
  void ClearChildren(engine::GameObject* parent);
  void LoadLevel();
  void SaveLevel();
  void ClearInspector() {}

  // The laid-out tile with this index, or null.
  [[nodiscard]] engine::GameObject* TileObject(int index) const;
  [[nodiscard]] std::filesystem::path LevelFilePath() const;
  // The outcome of the last load or save, for the panel.
  [[nodiscard]] const std::string& LastMessage() const { return lastMessage_; }
  [[nodiscard]] bool LastMessageIsError() const { return lastMessageIsError_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  // Lays one template out on a tile, turned quarter turns, under parent; says
  // why not when the tile or the kind does not exist.
  void PlaceOnTile(const std::vector<std::shared_ptr<const engine::ObjectTemplate>>& kinds,
                   int kind, const char* what, int tileIndex, int rotation,
                   engine::GameObject* parent);
  void Report(std::string message, bool error);

  std::string lastMessage_;
  bool lastMessageIsError_ = false;
};

}  // namespace game
