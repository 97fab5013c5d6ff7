#pragma once
// Keeps the play area snug on the screen: when a board of a new size is built,
// the start slots are set out in two columns just beside it, alternating left and
// right so that a few pieces sit evenly on both sides, and the main camera is
// moved to frame the board and the slots in use on the screen it has.

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class GridHandler;
class PieceHandler;

class PlayAreaLayout final : public engine::Component {
 public:
  static constexpr float kSlotGap = 2.9f;   // from the board's edge to a slot column
  static constexpr float kRowPitch = 3.3f;  // between slots in a column
  static constexpr float kPitchDegrees = 60.0f;

  engine::Ref<GridHandler> grid;
  engine::Ref<PieceHandler> pieces;
  engine::Ref<engine::Camera> camera;

 protected:
  void OnLateUpdate() override;

 private:
  [[nodiscard]] bool PiecesAreAllInTheirSlots() const;
  void PlaceSlots(engine::Vector2 board, int piecesInPlay);
  void FrameCamera(engine::Vector2 board, int piecesInPlay);

  engine::Vector2 laidOutFor_{-1.0f, -1.0f};
  int laidOutPieces_ = -1;
  float framedAspect_ = 0.0f;
};

}  // namespace game
