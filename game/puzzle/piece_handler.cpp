/*
 * Pairs the level's piece types with the start slots by index, instantiates each type's template
 * under its slot and sets the piece up from its table entry. The pieces made are kept in a list,
 * which the clean-up uses to destroy them.
 */
#include "game/puzzle/piece_handler.h"

#include <string>

#include "engine/assets/object_template.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

#include "game/puzzle/brackenfold_asset_handler.h"
#include "game/puzzle/grid_piece.h"
#include "game/puzzle/piece_type_handler.h"

namespace game {

void PieceHandler::OnCreate() { assetHandler = GetComponent<BrackenfoldAssetHandler>(); }

void PieceHandler::SpawnPieces(const std::vector<int>& types) {
  if (!pieceTypes || defaultPieceTransforms.empty() || types.empty()) return;
  // Stops at the shorter list: five types and three slots give three pieces.
  for (std::size_t i = 0; i < defaultPieceTransforms.size() && i < types.size(); ++i) {
    const int k = types[i];
    if (k < 0 || k >= static_cast<int>(pieceTypes->types.size())) {
      engine::Log::Warning("Invalid PieceType (Out of Range).");
      // A skipped entry leaves its slot empty; later pieces keep their own index as slot, name and
      // id.
      continue;
    }
    const PieceType& entry = pieceTypes->types[static_cast<std::size_t>(k)];
    const engine::ObjectTemplate* pieceTemplate =
        assetHandler ? assetHandler->GetPieceTemplate(entry.type) : nullptr;
    engine::GameObject* slot = defaultPieceTransforms[i].Get();
    if (!pieceTemplate || !slot) continue;

    engine::GameObject& piece = pieceTemplate->Instantiate(*slot);
    piece.SetName(std::to_string(i));
    if (GridPiece* gridPiece = piece.GetComponent<GridPiece>()) {
      gridPiece->pieceID = static_cast<int>(i);
      // The handler cannot be null here, because the template came from it.
      gridPiece->SetupPiece(entry, *assetHandler);
      gridPieces.emplace_back(gridPiece);
    }
    piece.GetTransform().SetLocalPosition(engine::Vector3::Zero());
    piece.GetTransform().SetLocalScale(smallSize);
  }
}

void PieceHandler::CleanupPieces() {
  for (const auto& piece : gridPieces) {
    if (piece) GetWorld().Destroy(piece->Owner());
  }
  gridPieces.clear();
}

}  // namespace game
