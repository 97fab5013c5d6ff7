#pragma once
// Streams in what the puzzle scene builds from: the seven templates every level
// needs (skunk, tile, board, four piece shapes) and the set of the level's
// difficulty (friendly animal, stink cloud, scenery and the cells' colour), one
// load after another. When all are in it starts the level's set-up. Every load is
// owned by the component (Own), so the scene's end releases them all.

#include <cstddef>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "engine/assets/load_handle.h"
#include "engine/assets/object_template.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include "game/puzzle/piece_type_handler.h"

namespace game {

class Brackenfold;

using TemplateHandle = engine::LoadHandle<engine::ObjectTemplate>;

// The assets of one difficulty.
struct BrackenfoldDifficulty {
  engine::AssetRef m_friendlyTemplate;
  TemplateHandle friendlyTemplateHandle;
  engine::AssetRef m_blockerTemplate;
  TemplateHandle blockerTemplateHandle;
  engine::AssetRef m_environmentTemplate;
  TemplateHandle environmentTemplateHandle;
  engine::Color difficultyColor;

  void UnloadAssets();
};

class BrackenfoldAssetHandler final : public engine::Component {
 public:
  // Returns at once; the loads run on and end in manager.SetupLevel().
  void LoadAssets(Brackenfold& manager, int difficultyID);
  void UnloadDifficulty();
  // Releases every load of this handler, the difficulty's too.
  void UnloadAssets();
  [[nodiscard]] const engine::ObjectTemplate* GetPieceTemplate(PieceTypes type) const;
  // Sets the reference a piece kind's template loads from; nothing for a value
  // outside the piece kinds.
  void SetPieceTemplate(PieceTypes type, engine::AssetRef ref);
  [[nodiscard]] const BrackenfoldDifficulty* LoadedDifficulty() const;

  std::vector<BrackenfoldDifficulty> difficultyList;
  int loadedDifficulty = -1;  // index into difficultyList; -1 for none
  engine::AssetRef m_skunkTemplate;
  TemplateHandle skunkTemplateHandle;
  engine::AssetRef m_gridTileTemplate;
  TemplateHandle gridTileTemplateHandle;
  engine::AssetRef m_gridTemplate;
  TemplateHandle gridTemplateHandle;
  engine::AssetRef m_doublePieceTemplate;
  TemplateHandle doublePieceTemplateHandle;
  engine::AssetRef m_triplePieceTemplate;
  TemplateHandle triplePieceTemplateHandle;
  engine::AssetRef m_quintuplePieceTemplate;
  TemplateHandle quintupleTemplateHandle;
  engine::AssetRef m_quintupleMirroredPieceTemplate;
  TemplateHandle quintupleMirroredTemplateHandle;

 private:
  // Which of the fields above hold a piece kind's template.
  struct PieceTemplateFields {
    PieceTypes type;
    engine::AssetRef BrackenfoldAssetHandler::*ref;
    TemplateHandle BrackenfoldAssetHandler::*handle;
  };
  [[nodiscard]] static const PieceTemplateFields* FieldsOf(PieceTypes type);

  // Member sequences, started on this handler only: it stops them before it is
  // freed, so their `this` cannot dangle.
  engine::Sequence LoadAll(engine::Ref<Brackenfold> manager, int difficultyID);
  // Sets the cells' colour, then loads the set's three templates not yet in.
  engine::Sequence LoadDifficultyAssets(std::size_t difficulty);
  // The handle, if it names a load; otherwise a new load through the reference,
  // owned by this handler. Only its copy is awaited.
  TemplateHandle Ensure(const engine::AssetRef& ref, TemplateHandle& handle);
};

}  // namespace game
