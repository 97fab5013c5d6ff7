/*
 * Loads the templates a level is built from and, once the loading is through, tells the level
 * manager to set the level up. LoadAssets starts one sequence: the seven shared templates first,
 * then the set of the chosen difficulty, then SetupLevel. The loads run one after another, and a
 * handle whose load is done is kept, so a later call waits just for the rest. loadedDifficulty
 * records which set UnloadDifficulty releases and LoadedDifficulty returns, with -1 for none.
 */
#include "game/content/brackenfold_asset_handler.h"

#include <utility>

#include "engine/assets/asset_system.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/puzzle/brackenfold.h"
#include "game/puzzle/grid_piece_part.h"

namespace game {
namespace {

// Keeps a handle whose load is in; otherwise loads through the reference and waits.
engine::Sequence Ensure(engine::World& world, const engine::AssetRef& ref, TemplateHandle& handle) {
  // The arguments are references kept across the wait below, so what they name must outlive it.
  if (handle.IsValid() && handle.IsDone()) co_return;
  handle = world.Assets().Load<engine::ObjectTemplate>(ref);
  co_await handle;
}

void ReleaseIfValid(TemplateHandle& handle) {
  if (handle.IsValid()) handle.Release();
}

}  // namespace

engine::Sequence BrackenfoldDifficulty::LoadAssets(engine::World& world) {
  // Set before the waits, so the colour is in place by the time LoadAll reaches SetupLevel.
  GridPiecePart::defaultColor = difficultyColor;
  co_await Ensure(world, m_friendlyTemplate, friendlyTemplateHandle);
  co_await Ensure(world, m_blockerTemplate, blockerTemplateHandle);
  co_await Ensure(world, m_environmentTemplate, environmentTemplateHandle);
}

void BrackenfoldDifficulty::UnloadAssets() {
  ReleaseIfValid(friendlyTemplateHandle);
  ReleaseIfValid(blockerTemplateHandle);
  ReleaseIfValid(environmentTemplateHandle);
}

void BrackenfoldAssetHandler::LoadAssets(Brackenfold& manager, int difficultyID) {
  StartSequence(LoadAll(engine::Ref<Brackenfold>(manager), difficultyID));
}

// The manager is held as a Ref because the loads can span frames and it may go meanwhile; it is
// tested before SetupLevel.
engine::Sequence BrackenfoldAssetHandler::LoadAll(engine::Ref<Brackenfold> manager, int difficultyID) {
  engine::World& world = GetWorld();
  co_await Ensure(world, m_skunkTemplate, skunkTemplateHandle);
  co_await Ensure(world, m_gridTileTemplate, gridTileTemplateHandle);
  co_await Ensure(world, m_gridTemplate, gridTemplateHandle);
  co_await Ensure(world, m_doublePieceTemplate, doublePieceTemplateHandle);
  co_await Ensure(world, m_triplePieceTemplate, triplePieceTemplateHandle);
  co_await Ensure(world, m_quintuplePieceTemplate, quintupleTemplateHandle);
  co_await Ensure(world, m_quintupleMirroredPieceTemplate, quintupleMirroredTemplateHandle);
  // Checked after the shared templates: a bad id leaves them loaded but changes no difficulty and
  // sets up no level.
  if (difficultyID < 0 || difficultyID >= static_cast<int>(difficultyList.size())) {
    engine::Log::Error("There is no asset set for difficulty " + std::to_string(difficultyID) +
                       "; the level is not set up.");
    co_return;
  }
  co_await LoadDifficultyAssets(difficultyID);
  if (manager) manager->SetupLevel();
}

engine::Sequence BrackenfoldAssetHandler::LoadDifficultyAssets(int difficultyID) {
  // Recorded before the wait, so an unload during loading still releases what this set has loaded
  // so far.
  loadedDifficulty = difficultyID;
  co_await difficultyList[static_cast<std::size_t>(difficultyID)].LoadAssets(GetWorld());
}

void BrackenfoldAssetHandler::UnloadDifficulty() {
  if (loadedDifficulty >= 0 && loadedDifficulty < static_cast<int>(difficultyList.size())) {
    difficultyList[static_cast<std::size_t>(loadedDifficulty)].UnloadAssets();
  }
  loadedDifficulty = -1;
}

void BrackenfoldAssetHandler::UnloadAssets() {
  ReleaseIfValid(skunkTemplateHandle);
  ReleaseIfValid(gridTileTemplateHandle);
  ReleaseIfValid(gridTemplateHandle);
  ReleaseIfValid(doublePieceTemplateHandle);
  ReleaseIfValid(triplePieceTemplateHandle);
  ReleaseIfValid(quintupleTemplateHandle);
  ReleaseIfValid(quintupleMirroredTemplateHandle);
  UnloadDifficulty();
}

void BrackenfoldAssetHandler::OnDestroy() { UnloadAssets(); }

const engine::ObjectTemplate* BrackenfoldAssetHandler::GetPieceTemplate(PieceTypes type) const {
  switch (type) {
    case PieceTypes::Double: return doublePieceTemplateHandle.Result();
    case PieceTypes::Triple: return triplePieceTemplateHandle.Result();
    case PieceTypes::Quintuple: return quintupleTemplateHandle.Result();
    case PieceTypes::QuintupleMirrored: return quintupleMirroredTemplateHandle.Result();
  }
  return nullptr;
}

// Gives a set as soon as its loading begins, so its handles may not be in yet; the pointer is into
// difficultyList and holds while that list is unchanged.
const BrackenfoldDifficulty* BrackenfoldAssetHandler::LoadedDifficulty() const {
  if (loadedDifficulty < 0 || loadedDifficulty >= static_cast<int>(difficultyList.size())) return nullptr;
  return &difficultyList[static_cast<std::size_t>(loadedDifficulty)];
}

}  // namespace game
