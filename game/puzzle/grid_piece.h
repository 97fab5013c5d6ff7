#pragma once
// A piece: a rigid group of cells that is picked up, dragged over the board,
// dropped and turned. A drop with any cell over a tile snaps the piece onto the
// tile grid, however badly it fits (bad cells turn red); a drop off the board
// sends it back to its start slot. A tap turns it a quarter turn.

#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include "game/puzzle/piece_type_handler.h"

namespace game {

class BrackenfoldAssetHandler;
class BrackenfoldInputHandler;
class GridPiecePart;

class GridPiece final : public engine::Component {
 public:
  static constexpr float kHeldHeight = 0.015f;
  static constexpr float kPlacedHeight = 0.01f;
  static constexpr float kRayLength = 100.0f;

  void SetupPiece(const PieceType& type, BrackenfoldAssetHandler& assetHandler);
  void Hold(engine::Vector3 hitPoint);
  // Picked up by the keys: held where it lies, full size, and moved by whoever
  // holds it rather than after the pointer.
  void HoldInPlace();
  // While held: a quarter turn about its first cell, which stays where it is.
  void TurnHeld();
  // While held: let go back into its start slot; not a move of the player's.
  void ReturnToSlot();
  void HoldCancel();
  void Tap(engine::Vector3 hit);
  [[nodiscard]] bool IsPieceValid() const;
  // Some cell of it lies on a tile of the board.
  [[nodiscard]] bool IsOnBoard() const;
  void FadeOut();
  void FadeIn();

  int pieceID = 0;
  PieceTypes shape = PieceTypes::Double;
  std::shared_ptr<BrackenfoldInputHandler> inputHandler;
  std::vector<engine::Ref<GridPiecePart>> partList;
  engine::LayerMask holdMask;
  engine::Ref<engine::Animator> animator;
  bool isHeld = false;
  engine::Vector3 offset{};
  static inline engine::Ref<engine::Camera> mainCamera;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  [[nodiscard]] GridPiecePart* CheckForClosestPart(engine::Vector3 hit) const;
  void CheckPartValidity();
  [[nodiscard]] GridPiecePart* GetValidPart();
  void ResetPiece();
  void TurnAbout(engine::Vector3 pivot);
  void BeginHold();

  bool followsPointer_ = false;
  engine::ScopedConnection clickCancel_;
  engine::ScopedConnection tapCancel_;
};

}  // namespace game
