/*
 * Loads object templates one after another in a single sequence, then hands control to the
 * controller's SetupLevel. LoadAssets starts LoadAll, which sends each template through Ensure, so
 * a handle that already names a load is used again. Loading, looking up and replacing a piece
 * template go through FieldsOf, which maps a piece kind to its reference and handle members.
 * LoadAll records the chosen set in loadedDifficulty, and LoadedDifficulty and UnloadDifficulty
 * find the set by it.
 */
#include "game/puzzle/brackenfold_asset_handler.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/assets/asset_system.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

#include "game/flow/loader_timeout.h"
#include "game/puzzle/brackenfold.h"
#include "game/puzzle/grid_piece_part.h"
#include "game/puzzle/piece_shapes.h"

namespace game {
namespace {

void ReleaseIfValid(TemplateHandle& handle) {
  if (handle.IsValid()) handle.Release();
}

}  // namespace

// Only this set's three handles are released; the templates shared by the difficulties stay
// loaded.
void BrackenfoldDifficulty::UnloadAssets() {
  ReleaseIfValid(friendlyTemplateHandle);
  ReleaseIfValid(blockerTemplateHandle);
  ReleaseIfValid(environmentTemplateHandle);
}

// The controller travels as a Ref because it may be gone when the loads end; LoadAll tests it
// before calling SetupLevel.
void BrackenfoldAssetHandler::LoadAssets(Brackenfold& manager, int difficultyID) {
  StartSequence(LoadAll(engine::Ref<Brackenfold>(manager), difficultyID));
}

// Returns the handle by value so that the caller waits on its own copy, not on a reference into
// difficultyList, whose elements may move during the wait.
TemplateHandle BrackenfoldAssetHandler::Ensure(const engine::AssetRef& ref,
                                               TemplateHandle& handle) {
  // A load under way is awaited rather than started twice.
  if (!handle.IsValid()) handle = Own(GetWorld().Assets().Load<engine::ObjectTemplate>(ref));
  return handle;
}

engine::Sequence BrackenfoldAssetHandler::LoadAll(engine::Ref<Brackenfold> manager,
                                                  int difficultyID) {
  const engine::Ref<LoaderTimeout> timeout = LoaderTimeout::current;
  if (timeout) timeout->StartTimeout(*this);
  co_await Ensure(m_skunkTemplate, skunkTemplateHandle);
  co_await Ensure(m_gridTileTemplate, gridTileTemplateHandle);
  co_await Ensure(m_gridTemplate, gridTemplateHandle);
  for (const PieceKind& kind : kPieceKinds) {
    if (const PieceTemplateFields* fields = FieldsOf(kind.type))
      co_await Ensure(this->*fields->ref, this->*fields->handle);
  }
  // With three sets, 3 and -1 both end here. The shared templates are in by now and stay loaded,
  // loadedDifficulty keeps its value, and the time-out is stopped so that it does not fire later.
  if (difficultyID < 0 || difficultyID >= static_cast<int>(difficultyList.size())) {
    engine::Log::Error("There is no asset set for difficulty " + std::to_string(difficultyID) +
                       "; the level is not set up.");
    if (timeout) timeout->StopTimeout();
    co_return;
  }
  // Set before the wait, so UnloadDifficulty can find the set while its loads are still running.
  loadedDifficulty = difficultyID;
  co_await LoadDifficultyAssets(static_cast<std::size_t>(difficultyID));
  if (timeout) {
    // Fired: the time-out has told the player and is taking them home.
    if (!timeout->IsArmed()) co_return;
    timeout->StopTimeout();
  }
  if (manager) manager->SetupLevel();
}

engine::Sequence BrackenfoldAssetHandler::LoadDifficultyAssets(std::size_t difficulty) {
  // The set is looked up again after every wait: the list may have grown and moved it.
  GridPiecePart::defaultColor = difficultyList[difficulty].difficultyColor;
  co_await Ensure(difficultyList[difficulty].m_friendlyTemplate,
                  difficultyList[difficulty].friendlyTemplateHandle);
  co_await Ensure(difficultyList[difficulty].m_blockerTemplate,
                  difficultyList[difficulty].blockerTemplateHandle);
  co_await Ensure(difficultyList[difficulty].m_environmentTemplate,
                  difficultyList[difficulty].environmentTemplateHandle);
}

// The range test covers both -1 and a list that has become shorter. Resetting the index makes a
// second call do nothing.
void BrackenfoldAssetHandler::UnloadDifficulty() {
  if (loadedDifficulty >= 0 && loadedDifficulty < static_cast<int>(difficultyList.size())) {
    difficultyList[static_cast<std::size_t>(loadedDifficulty)].UnloadAssets();
  }
  loadedDifficulty = -1;
}

// Ensure passes each load it starts through Own, so this one call reaches them without going
// through the handles.
void BrackenfoldAssetHandler::UnloadAssets() {
  ReleaseOwnedLoads();
  loadedDifficulty = -1;
}

const BrackenfoldAssetHandler::PieceTemplateFields* BrackenfoldAssetHandler::FieldsOf(
    PieceTypes type) {
  static constexpr std::array<PieceTemplateFields, 4> kFields{{
      {PieceTypes::Double, &BrackenfoldAssetHandler::m_doublePieceTemplate,
       &BrackenfoldAssetHandler::doublePieceTemplateHandle},
      {PieceTypes::Triple, &BrackenfoldAssetHandler::m_triplePieceTemplate,
       &BrackenfoldAssetHandler::triplePieceTemplateHandle},
      {PieceTypes::Quintuple, &BrackenfoldAssetHandler::m_quintuplePieceTemplate,
       &BrackenfoldAssetHandler::quintupleTemplateHandle},
      {PieceTypes::QuintupleMirrored, &BrackenfoldAssetHandler::m_quintupleMirroredPieceTemplate,
       &BrackenfoldAssetHandler::quintupleMirroredTemplateHandle},
  }};
  // Compares only the counts: a fifth entry in kPieceKinds stops the build until the table has a
  // fifth row.
  static_assert(kFields.size() == kPieceKinds.size(), "every piece kind has its template fields");
  // The browser build's standard library has no range algorithms yet.
  const auto found =
      std::find_if(kFields.begin(), kFields.end(),
                   [type](const PieceTemplateFields& row) { return row.type == type; });
  return found == kFields.end() ? nullptr : &*found;
}

const engine::ObjectTemplate* BrackenfoldAssetHandler::GetPieceTemplate(PieceTypes type) const {
  const PieceTemplateFields* fields = FieldsOf(type);
  return fields ? (this->*fields->handle).Result() : nullptr;
}

// Takes effect at the next load only: Ensure ignores the reference while the kind's handle is
// valid.
void BrackenfoldAssetHandler::SetPieceTemplate(PieceTypes type, engine::AssetRef ref) {
  if (const PieceTemplateFields* fields = FieldsOf(type)) this->*fields->ref = std::move(ref);
}

// The pointer leads into difficultyList, so don't keep it across a change to the list.
const BrackenfoldDifficulty* BrackenfoldAssetHandler::LoadedDifficulty() const {
  if (loadedDifficulty < 0 || loadedDifficulty >= static_cast<int>(difficultyList.size()))
    return nullptr;
  return &difficultyList[static_cast<std::size_t>(loadedDifficulty)];
}

}  // namespace game
