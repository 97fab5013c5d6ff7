/*
 * Shows on screen what keyboard play is doing. At start it hides both the ring and the caption,
 * then hooks two events of PieceKeys: one raises the caption, the other opens the settings popup.
 * After that the late update does the work, counting the caption down and fitting the ring to the
 * focused piece again each frame, so the ring follows a piece that moves.
 */
#include "game/ui/key_play_cues.h"

#include <algorithm>
#include <limits>

#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"

#include "game/input/piece_keys.h"
#include "game/puzzle/grid_handler.h"
#include "game/puzzle/grid_piece.h"
#include "game/puzzle/grid_piece_part.h"
#include "game/ui/game_ui.h"

namespace game {

void KeyPlayCues::OnStart() {
  if (engine::GameObject* shown = caption.Get()) shown->SetActive(false);
  if (engine::RectTransform* rect = ring.Get()) rect->Owner().SetActive(false);
  // PieceKeys must be current by now, since the events are hooked only here. The ring does not
  // depend on this, as the late update looks PieceKeys up again.
  PieceKeys* keys = PieceKeys::current.Get();
  if (!keys) return;
  firstPlayed_ = keys->firstPlayedEvent.Subscribe([this] { ShowCaption(); });
  pause_ = keys->pauseEvent.Subscribe([] {
    if (GameUI* ui = GameUI::current.Get()) ui->HandleSettingsPopup(true);
  });
}

void KeyPlayCues::ShowCaption() {
  if (engine::GameObject* shown = caption.Get()) shown->SetActive(true);
  captionLeft_ = kCaptionSeconds;
}

void KeyPlayCues::OnLateUpdate() {
  // Zero or less means that no countdown runs, so the caption is hidden once, on the frame that
  // crosses zero. Another ShowCaption starts the full time again.
  if (captionLeft_ > 0.0f) {
    captionLeft_ -= GetWorld().Clock().DeltaTime();
    if (captionLeft_ <= 0.0f) {
      if (engine::GameObject* shown = caption.Get()) shown->SetActive(false);
    }
  }
  engine::RectTransform* rect = ring.Get();
  if (!rect) return;
  const PieceKeys* keys = PieceKeys::current.Get();
  const GridPiece* piece = keys && keys->Playing() ? keys->Focused() : nullptr;
  rect->Owner().SetActive(piece != nullptr);
  if (piece) PlaceRing(*piece);
}

// Around the square of every cell as the camera sees it.
void KeyPlayCues::PlaceRing(const GridPiece& piece) {
  const engine::Camera* camera = engine::Camera::Main(GetWorld());
  engine::RectTransform* rect = ring.Get();
  const engine::Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
  if (!camera || !canvas || canvas->ScaleFactor() <= 0.0f) return;
  // Half a cell's side at the piece's present size. The x scale serves for z as well, so the piece
  // is taken to be scaled evenly.
  const float half = GridHandler::tileSize * 0.5f * piece.GetTransform().LocalScale().x;
  // The box starts inside out, so the first corner seen sets both ends.
  engine::Vector2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  engine::Vector2 high{-low.x, -low.y};
  for (const auto& part : piece.partList) {
    if (!part) continue;
    const engine::Vector3 centre = part->GetTransform().Position();
    for (const float dx : {-half, half}) {
      for (const float dz : {-half, half}) {
        const engine::Vector3 seen =
            camera->WorldToScreenPoint(centre + engine::Vector3{dx, 0, dz});
        low = {std::min(low.x, seen.x), std::min(low.y, seen.y)};
        high = {std::max(high.x, seen.x), std::max(high.y, seen.y)};
      }
    }
  }
  // Still inside out: the piece had no live part, and the ring stays where it was.
  if (low.x > high.x) return;
  const float scale = canvas->ScaleFactor();
  const float margin = kRingPixels + kGapPixels;
  rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rect->SetPivot({0.0f, 0.0f});
  // Screen pixels divided by the scale factor give canvas units. With a scale of 2 and a margin of
  // 6 + 4 = 10, a box from x 210 to 410 gives position 100 and width 110.
  rect->SetAnchoredPosition({(low.x - margin) / scale, (low.y - margin) / scale});
  rect->SetSizeDelta(
      {(high.x - low.x + 2.0f * margin) / scale, (high.y - low.y + 2.0f * margin) / scale});
  const float width = kRingPixels / scale;
  const auto side = [&](const char* name, engine::Vector2 min, engine::Vector2 max,
                        engine::Vector2 size) {
    engine::GameObject* child = rect->Owner().FindChild(name);
    auto* sideRect = child ? child->GetComponent<engine::RectTransform>() : nullptr;
    if (!sideRect) return;
    sideRect->SetAnchors(min, max);
    // The pivot sits on the side's own edge, so its thickness grows inwards and the ring's outer
    // size stays as set above.
    sideRect->SetPivot({min.x, min.y});
    sideRect->SetAnchoredPosition({});
    sideRect->SetSizeDelta(size);
  };
  side("Bottom", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, width});
  side("Top", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, width});
  side("Left", {0.0f, 0.0f}, {0.0f, 1.0f}, {width, 0.0f});
  side("Right", {1.0f, 0.0f}, {1.0f, 1.0f}, {width, 0.0f});
}

}  // namespace game
