#pragma once
// Keeps the play area snug on the screen: when a board of a new size is built,
// the start slots are set out just beside it, and the main camera is moved to
// frame the board and the slots in use on the screen it has. A wide screen has
// two slot columns left and right of the board, an upright one a row under it
// and a row above it; the slots alternate between the two so that a few pieces
// sit evenly on both sides. A turn of the screen sets the slots out anew, with
// the pieces still in them; pieces on the board stay where they are.

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include "game/widgets/screen_shape.h"

namespace game {

class GridHandler;
class PieceHandler;

class PlayAreaLayout final : public engine::Component {
 public:
  static constexpr float kSlotGap = 2.9f;     // from the board's edge to a slot column
  static constexpr float kNearRowGap = 2.8f;  // upright: from the near edge to the near row
  static constexpr float kFarRowGap = 1.9f;   // upright: from the far edge to the far row
  static constexpr float kRowPitch = 3.3f;    // between slots in a column or a row
  static constexpr float kPitchDegrees = 60.0f;

  engine::Ref<GridHandler> grid;
  engine::Ref<PieceHandler> pieces;
  engine::Ref<engine::Camera> camera;

 protected:
  void OnLateUpdate() override;

 private:
  [[nodiscard]] bool PiecesAreAllInTheirSlots() const;
  void PlaceSlots(engine::Vector2 board, int piecesInPlay, widgets::ScreenShape shape);
  void FrameCamera(engine::Vector2 board, int piecesInPlay, widgets::ScreenShape shape);
  void FrameUpright(engine::Vector2 board, float tanV, float tanH);
  // The camera's distance back from the board's centre and the depth it looks at.
  void AimCamera(float distance, float targetZ);

  engine::Vector2 laidOutFor_{-1.0f, -1.0f};
  int laidOutPieces_ = -1;
  widgets::ScreenShape laidOutShape_ = widgets::ScreenShape::Wide;
  float framedAspect_ = 0.0f;
};

}  // namespace game
