/*
 * Runs one puzzle level, from building the board to announcing the win. SetupLevel loads the
 * record and then goes through environment, grid, pieces and animals, each step calling the next;
 * ResetBoardToNewLevel clears the board and joins that chain at the grid. A press only notes where
 * it began: OnUpdate turns it into a drag once the pointer has gone far enough, and a release
 * without a drag becomes a click or tap. Each release also starts a win check, which waits for the
 * end of the frame before it looks at the board.
 */
#include "game/puzzle/brackenfold.h"

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"

#include "game/flow/scene_cover.h"
#include "game/puzzle/actor_handler.h"
#include "game/puzzle/brackenfold_asset_handler.h"
#include "game/puzzle/brackenfold_input_handler.h"
#include "game/puzzle/brackenfold_level_handler.h"
#include "game/puzzle/environment_handler.h"
#include "game/puzzle/grid_actor.h"
#include "game/puzzle/grid_handler.h"
#include "game/puzzle/grid_piece.h"
#include "game/puzzle/grid_tile.h"
#include "game/puzzle/level_notices.h"
#include "game/puzzle/piece_handler.h"
#include "game/puzzle/piece_type_handler.h"
#include "game/puzzle/pointer.h"
#include "game/state/game_manager.h"

namespace game {

void Brackenfold::OnCreate() {
  current = *this;
  mainCamera = engine::Camera::Main(GetWorld());
  gridHandler = GetComponent<GridHandler>();
  pieceHandler = GetComponent<PieceHandler>();
  actorHandler = GetComponent<ActorHandler>();
  environmentHandler = GetComponent<EnvironmentHandler>();
  assetHandler = GetComponent<BrackenfoldAssetHandler>();
}

void Brackenfold::OnEnable() {
  // The input handler must be set before this component is enabled; without it nothing is
  // subscribed here.
  if (!inputHandler) return;
  connections_[0] = inputHandler->ClickPerformedEvent.Subscribe([this] { StartClick(); });
  connections_[1] = inputHandler->ClickCancelEvent.Subscribe([this] { CancelClick(); });
  connections_[2] = inputHandler->TapPerformedEvent.Subscribe([this] { StartTap(); });
  connections_[3] = inputHandler->TapCancelEvent.Subscribe([this] { CancelTap(); });
  // The cancel events have two listeners each: the one above ends the press, this one starts the
  // win check.
  connections_[4] = inputHandler->ClickCancelEvent.Subscribe([this] { HandleGameState(); });
  connections_[5] = inputHandler->TapCancelEvent.Subscribe([this] { HandleGameState(); });
}

void Brackenfold::OnDisable() {
  // The handlers capture this component, so they are cut off while it is disabled; OnEnable
  // subscribes them anew.
  for (auto& connection : connections_) connection.Disconnect();
}

void Brackenfold::OnStart() {
  if (inputHandler) inputHandler->EnableControls();
  levelID = GameManager::level;
  difficultyID = GameManager::difficulty;
  if (assetHandler) assetHandler->LoadAssets(*this, difficultyID);
}

// False only when there is no level handler. A level that cannot be loaded is replaced by the
// default one and still counts as success.
bool Brackenfold::LoadLevelData() {
  if (!levelHandler) {
    engine::Log::Error("No level handler found. Game cannot start without it.");
    return false;
  }
  levelData = levelHandler->LoadLevel(levelID);
  if (!levelData) {
    engine::Log::Warning("Level was not able to be loaded, trying to fetch default level...");
    // The default level gets no notices, whether it is put in here or is what LoadLevel returned.
    levelData = levelHandler->defaultLevelData;
  } else if (levelData != levelHandler->defaultLevelData) {
    ReportLevelNotices();
  }
  return true;
}

void Brackenfold::ReportLevelNotices() const {
  const PieceTypeHandler* pieceTypes = pieceHandler ? pieceHandler->pieceTypes.get() : nullptr;
  for (const std::string& notice : LevelNotices(*levelData, pieceTypes))
    engine::Log::Warning(levelHandler->LevelSource(levelID) + ": " + notice);
}

void Brackenfold::SetupLevel() {
  if (LoadLevelData()) SetupEnvironment();
}

void Brackenfold::ResetBoardToNewLevel() {
  levelID = GameManager::level;
  // The animals go first, while the tiles they were placed on are still there.
  if (actorHandler) actorHandler->CleanupAllActors();
  if (gridHandler) gridHandler->CleanupGrid();
  if (pieceHandler) pieceHandler->CleanupPieces();
  // The build chain reads the record; a level that cannot be read plays the default.
  // So does a rebuild without a store: the board shuffle waits for isReady, which
  // only the build chain sets.
  if (!LoadLevelData()) levelData = BrackenfoldLevelHandler::MakeDefaultLevel();
  // A win switches the controls off, so the next board has to switch them on again.
  if (inputHandler) inputHandler->EnableControls();
  // Joins the chain after SetupEnvironment, so the surroundings are not spawned a second time.
  SetupGrid();
}

void Brackenfold::SetupEnvironment() {
  if (environmentHandler && assetHandler) environmentHandler->SpawnEnvironment(*assetHandler);
  SetupGrid();
}

// Needs levelData to be set. A missing handler skips only its own work here and in the next steps,
// so the chain still reaches the end of SetupActors.
void Brackenfold::SetupGrid() {
  if (gridHandler) {
    gridHandler->SetGridSize(
        {static_cast<float>(levelData->gridSize.x), static_cast<float>(levelData->gridSize.y)});
    gridHandler->GenerateGrid();
  }
  SetupPieces();
}

void Brackenfold::SetupPieces() {
  if (pieceHandler) pieceHandler->SpawnPieces(levelData->pieceTypes);
  SetupActors();
}

void Brackenfold::SetupActors() {
  if (actorHandler && gridHandler) {
    // The animals look up their tiles by id, so the grid must have been generated by now.
    actorHandler->SpawnEnemyActors(*gridHandler, levelData->skunkPositions);
    actorHandler->SpawnFriendlyActors(*gridHandler, levelData->friendlyPositions);
  }
  // Set last, when tiles, pieces and animals have been dealt with; the keyboard play stays silent
  // until then.
  isReady = true;
  HideSceneCover();
}

engine::Vector2 Brackenfold::CurrentPointer() const {
  const InputTypes kind = inputHandler ? inputHandler->inputType : InputTypes::Touch;
  return PointerPosition(GetWorld(), kind);
}

void Brackenfold::StartClick() {
  isPressed = true;
  mousePos = PointerPosition(GetWorld(), InputTypes::Mouse);
}

void Brackenfold::StartTap() {
  isPressed = true;
  // The release of the press before may have been held back by the interface;
  // a new press starts undecided all the same.
  isDragging = false;
  mousePos = PointerPosition(GetWorld(), InputTypes::Touch);
}

void Brackenfold::OnUpdate() {
  if (!isPressed) return;
  // isDragging lets HandleDrag run once in a press. The distance must exceed the threshold: were
  // it 10, a pointer 10 pixels away would still be a click and one 11 away a drag.
  if (engine::Vector2::Distance(CurrentPointer(), mousePos) > dragThreshold && !isDragging) {
    isDragging = true;
    HandleDrag();
  }
}

void Brackenfold::CancelClick() {
  isPressed = false;
  // isDragging is read before it is cleared: a release that ends a drag must not also count as a
  // click on the piece.
  if (!isDragging) HandleClick();
  isDragging = false;
}

void Brackenfold::CancelTap() {
  isPressed = false;
  if (!isDragging) HandleTap();
  isDragging = false;
}

// Aims from where the press began, not from where the pointer is now. By the time the threshold is
// passed, the pointer may have left the piece it started on.
void Brackenfold::HandleDrag() { PressPiece(mousePos, /*hold=*/true); }
void Brackenfold::HandleClick() {
  PressPiece(PointerPosition(GetWorld(), InputTypes::Mouse), /*hold=*/false);
}
void Brackenfold::HandleTap() {
  PressPiece(PointerPosition(GetWorld(), InputTypes::Touch), /*hold=*/false);
}

void Brackenfold::PressPiece(engine::Vector2 screenPoint, bool hold) {
  const engine::Camera* camera = mainCamera.Get();
  if (!camera) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(GetWorld(), camera->ScreenPointToRay(screenPoint), kRayLength,
                                engine::LayerMask::DefaultRaycastLayers(), hit))
    return;
  engine::GameObject* object = hit.object.Get();
  // The piece is looked for on the hit object itself; a hit on anything else does nothing.
  GridPiece* piece = object ? object->GetComponent<GridPiece>() : nullptr;
  if (!piece) return;
  if (hold) {
    piece->Hold(hit.point);
  } else {
    piece->Tap(hit.point);
  }
}

void Brackenfold::HandleGameState() { StartSequence(CheckGameState()); }

// The board is solved when every tile has exactly one piece on it, every piece is valid, every
// skunk is covered and no friendly animal is.
bool Brackenfold::IsSolved() const {
  if (!gridHandler || !pieceHandler || !actorHandler) return false;
  // Without this, empty lists would pass the loops below unchecked and a board not yet built could
  // count as won.
  if (gridHandler->gridTiles.empty() || pieceHandler->gridPieces.empty()) return false;
  for (const auto& tile : gridHandler->gridTiles) {
    // A count of 0 is a gap and 2 is an overlap. A missing tile fails the check, while missing
    // pieces and animals are skipped below.
    if (!tile || tile->PieceCount() != 1) return false;
  }
  for (const auto& piece : pieceHandler->gridPieces) {
    if (piece && !piece->IsPieceValid()) return false;
  }
  for (const auto& skunk : actorHandler->enemyActors) {
    if (skunk && !skunk->isCoverded) return false;
  }
  for (const auto& friendly : actorHandler->friendlyActors) {
    if (friendly && friendly->isCoverded) return false;
  }
  return true;
}

engine::Sequence Brackenfold::CheckGameState() {
  // The drop of a held piece runs in the release handlers after this one; look
  // once the frame is over and every cell has found its tile.
  co_await engine::EndOfFrame{};
  if (!IsSolved()) co_return;
  for (const auto& piece : pieceHandler->gridPieces) {
    if (piece) piece->FadeOut();
  }
  gridHandler->FadeOut();
  // Switched off before the waits, so no new move starts on a won board. The keyboard play stops
  // as well, because it asks the same handler.
  if (inputHandler) inputHandler->DisableControls();
  removeGameButtonsEvent.Invoke();
  co_await GameManager::waitFor1s;
  co_await GameManager::waitFor500Ms;
  // Comes after both waits, so listeners hear of the win when the fades have begun and the game
  // buttons have been told to go.
  gameWinEvent.Invoke();
}

}  // namespace game
