#pragma once
// The puzzle's game controller. It starts the loading of the difficulty's
// templates, builds the level in a fixed order once they are in (scenery, board,
// pieces, animals), tells taps from drags by a 15-pixel threshold, and after every
// release checks whether the board is solved. A win fades the board out, turns
// game input off and is announced twice: at once, and 1.5 seconds later.

#include <memory>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include "game/puzzle/brackenfold_level_data.h"

namespace game {

class ActorHandler;
class BrackenfoldAssetHandler;
class BrackenfoldInputHandler;
class BrackenfoldLevelHandler;
class EnvironmentHandler;
class GridHandler;
class PieceHandler;

class Brackenfold final : public engine::Component {
 public:
  static constexpr float dragThreshold = 15.0f;
  static constexpr float kRayLength = 100.0f;

  // Builds the level in play; called by the asset handler once the templates are in.
  void SetupLevel();
  // Tears the board down and builds the level now in GameManager::level in place;
  // without a level store it builds the default level, so it always ends ready.
  void ResetBoardToNewLevel();
  // The win rules on the board as it lies: every tile under exactly one cell, no cell
  // off the board, every skunk under a cloud, no friend under one.
  [[nodiscard]] bool IsSolved() const;
  // What follows every release: once the frame is over, the win check. Keyboard
  // play calls it after its drops and turns, as a finger's release does.
  void HandleGameState();

  static inline engine::Ref<Brackenfold> current;
  // The level in play, shared with the level store.
  static inline std::shared_ptr<BrackenfoldLevelData> levelData;

  engine::Ref<GridHandler> gridHandler;
  engine::Ref<PieceHandler> pieceHandler;
  engine::Ref<ActorHandler> actorHandler;
  engine::Ref<EnvironmentHandler> environmentHandler;
  engine::Ref<BrackenfoldAssetHandler> assetHandler;
  int levelID = 0;
  int difficultyID = 0;
  std::shared_ptr<BrackenfoldLevelHandler> levelHandler;
  std::shared_ptr<BrackenfoldInputHandler> inputHandler;
  engine::Ref<engine::Camera> mainCamera;
  engine::Vector2 mousePos{};
  bool isPressed = false;
  bool isDragging = false;
  engine::Event<> removeGameButtonsEvent;
  engine::Event<> gameWinEvent;
  // A move of the player's: a piece dropped onto the board, or turned by a tap.
  engine::Event<> moveEvent;
  bool isReady = false;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  // The level in play from the store, or the default level; false without a store.
  bool LoadLevelData();
  // Warns, naming the level's file, of what the build will leave out of it.
  void ReportLevelNotices() const;
  void SetupEnvironment();
  void SetupGrid();
  void SetupPieces();
  void SetupActors();

  void StartClick();
  void CancelClick();
  void StartTap();
  void CancelTap();
  void HandleDrag();
  void HandleClick();
  void HandleTap();
  // Casts from the main camera through a screen point and gives the piece it hits.
  void PressPiece(engine::Vector2 screenPoint, bool hold);
  [[nodiscard]] engine::Vector2 CurrentPointer() const;
  engine::Sequence CheckGameState();
  engine::ScopedConnection connections_[6];
};

}  // namespace game
