/*
 * Plays a picture of a hand through a sample move on the puzzle board. Each frame OnUpdate starts
 * a fresh count on a new level, lets a touch or a covered board cancel the showing, and otherwise
 * adds to idle_ until TryShow is due. TryShow takes the piece and tiles from the hint; Play then
 * picks the phase from shown_ alone, asks Ends for the screen points and passes them to Draw.
 * Phase Hidden with fade_ above zero means that the picture is still fading after a touch.
 */
#include "game/ui/demo_hand.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"

#include "game/flow/loading_screen.h"
#include "game/flow/transition_game.h"
#include "game/puzzle/board_hint.h"
#include "game/puzzle/brackenfold.h"
#include "game/puzzle/grid_handler.h"
#include "game/puzzle/grid_piece.h"
#include "game/puzzle/grid_piece_part.h"
#include "game/puzzle/grid_tile.h"
#include "game/puzzle/piece_handler.h"
#include "game/state/game_manager.h"
#include "game/ui/game_ui.h"

namespace game {
namespace {

// How far the fingertip sinks into a press, as a share of the hand's size.
constexpr float kPressDepth = 0.15f;

// A smooth step from 0 to 1 that starts and ends at rest: 0.25 gives 0.156, 0.5 gives 0.5. The
// clamp matters to Play, whose press share is negative until the hand has faded in.
float Ease(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// The middle of the points, or none when there are none.
bool Middle(const std::vector<engine::Vector3>& points, engine::Vector3& middle) {
  if (points.empty()) return false;
  engine::Vector3 sum{};
  for (const engine::Vector3& point : points) sum += point;
  middle = sum * (1.0f / static_cast<float>(points.size()));
  return true;
}

}  // namespace

bool AnyPressOrHold(const engine::InputSystem& input) {
  const auto down = [](const engine::ButtonState& button) {
    // The second test catches a press that began and ended within one frame, when the button is no
    // longer down.
    return button.IsPressed() || button.WasPressedThisFrame();
  };
  if (const engine::Touchscreen* touch = input.GetTouchscreen()) {
    for (const engine::Touch& finger : touch->ActiveTouches()) {
      if (finger.IsInProgress()) return true;
    }
  }
  if (const engine::Mouse* mouse = input.GetMouse()) {
    if (down(mouse->LeftButton()) || down(mouse->RightButton()) || down(mouse->MiddleButton()))
      return true;
  }
  if (const engine::Keyboard* keyboard = input.GetKeyboard()) {
    for (std::size_t key = 0; key < engine::kKeyCount; ++key) {
      if (down(keyboard->GetKey(static_cast<engine::Key>(key)))) return true;
    }
  }
  return false;
}

const char* PhaseName(DemoHand::Phase phase) {
  switch (phase) {
    case DemoHand::Phase::Press:
      return "press";
    case DemoHand::Phase::Drag:
      return "drag";
    case DemoHand::Phase::Lift:
      return "lift";
    case DemoHand::Phase::Tap:
      return "tap";
    case DemoHand::Phase::Hidden:
      break;
  }
  return "hidden";
}

void DemoHand::OnStart() {
  if (engine::RectTransform* rect = hand.Get()) rect->Owner().SetActive(false);
}

// A missing GameUI or controller counts as not free; a missing loading screen or story only means
// that it cannot be covering the board.
bool DemoHand::BoardIsFree() const {
  const GameUI* ui = GameUI::current.Get();
  const Brackenfold* controller = Brackenfold::current.Get();
  if (!ui || !ui->canInteract || ui->isShowingSettingsPopup || ui->isShowingWinPopup ||
      ui->isInTransition || !controller || !controller->isReady)
    return false;
  if (const LoadingScreen* loading = LoadingScreen::current.Get()) {
    if (loading->isShowing || loading->IsFading()) return false;
  }
  const TransitionGame* story = TransitionGame::current.Get();
  return !story || !story->IsFading();
}

float DemoHand::Wait() const {
  // One touch or one showing ends the short wait for the rest of the level; a cover alone does
  // not, so 2 s apply again after it.
  const bool firstLevels = GameManager::level >= 0 && GameManager::level < kFirstLevels &&
                           GameManager::DifficultyOfLevel(GameManager::level) == 0;
  return firstLevels && !touched_ && showings_ == 0 ? kFirstLevelsWait : kIdleWait;
}

void DemoHand::StartLevel(int level) {
  level_ = level;
  showings_ = 0;
  touched_ = false;
  // Comes after the two resets because it reads both through Wait: in the other order a first
  // level could be given 8 s instead of 2 s.
  RestartWait();
  Hide(false);
}

void DemoHand::RestartWait() {
  idle_ = 0.0f;
  nextAt_ = Wait();
}

void DemoHand::OnUpdate() {
  // GameUI::NextLevel can raise the level without loading a scene, so a change is looked for on
  // every frame.
  if (GameManager::level != level_) StartLevel(GameManager::level);
  const float dt = GetWorld().Clock().DeltaTime();
  // Stands before the touch check, which returns early: a finger held down must not stop the fade.
  if (!Visible() && fade_ > 0.0f) FadeOut(dt);
  if (AnyPressOrHold(GetWorld().Input())) {
    touched_ = true;
    RestartWait();
    Hide(true);
    return;
  }
  if (!BoardIsFree()) {
    RestartWait();
    Hide(false);
    return;
  }
  idle_ += dt;
  if (Visible()) {
    Play(dt);
  } else if (idle_ >= nextAt_ && showings_ < kMaxShowings) {
    TryShow();
  }
}

// After a touch the picture fades where it was, though the hand is already gone.
void DemoHand::FadeOut(float dt) {
  fade_ = std::max(0.0f, fade_ - dt);
  if (fade_ > 0.0f) {
    Draw(at_, 0.0f, fade_ / kFadeSeconds);
  } else if (engine::RectTransform* rect = hand.Get()) {
    rect->Owner().SetActive(false);
  }
}

// The hint names the piece and its place; a board that needs a piece lifted first,
// or none at all, is not shown. Either way the next showing is due at the next
// whole step of the idle wait.
void DemoHand::TryShow() {
  // Set before the checks below, so that a failed try waits for the next step instead of asking
  // for a hint on every frame. A try at idle_ 2.0 gives (0 + 1) * 8 = 8 s, one at 8.01 gives 16 s.
  nextAt_ = (std::floor(idle_ / kIdleWait) + 1.0f) * kIdleWait;
  const Brackenfold* controller = Brackenfold::current.Get();
  const std::optional<PieceHint> hint = controller ? HintForBoard(*controller) : std::nullopt;
  if (!hint || hint->action != PieceHint::Action::Place || hint->tiles.empty()) return;
  piece_ = hint->piece;
  tiles_.assign(hint->tiles.begin(), hint->tiles.end());
  engine::Vector2 from, to;
  if (!Ends(from, to)) return;
  // Counted only once both ends are known, so a board that cannot be shown uses up none of the
  // level's showings.
  ++showings_;
  shown_ = 0.0f;
  fade_ = 0.0f;
  phase_ = Phase::Press;
  if (engine::RectTransform* rect = hand.Get()) rect->Owner().SetActive(true);
  Play(0.0f);
}

void DemoHand::Hide(bool fade) {
  const bool wasShown = Visible();
  phase_ = Phase::Hidden;
  if (fade) {
    // Only a hand that was showing starts a fade. A held finger calls this on every frame, and
    // setting fade_ each time would keep the picture from ever vanishing.
    if (wasShown) fade_ = kFadeSeconds;
    return;
  }
  fade_ = 0.0f;
  if (engine::RectTransform* rect = hand.Get()) rect->Owner().SetActive(false);
}

void DemoHand::Play(float dt) {
  shown_ += dt;
  engine::Vector2 from, to;
  // The ends are worked out anew on each frame, so the hand keeps to the board if the camera
  // moves; if either end is lost midway, the showing stops.
  if (shown_ >= kTapEnd || !Ends(from, to)) {
    Hide(false);
    return;
  }
  const float appear = std::min(1.0f, shown_ / kFadeSeconds);
  if (shown_ < kPressEnd) {
    phase_ = Phase::Press;
    Draw(from, Ease((shown_ - kFadeSeconds) / (kPressEnd - kFadeSeconds)), appear);
  } else if (shown_ < kDragEnd) {
    phase_ = Phase::Drag;
    const float along = Ease((shown_ - kPressEnd) / (kDragEnd - kPressEnd));
    Draw(from + (to - from) * along, 1.0f, 1.0f);
  } else if (shown_ < kLiftEnd) {
    phase_ = Phase::Lift;
    Draw(to, 1.0f - Ease((shown_ - kDragEnd) / (kLiftEnd - kDragEnd)), 1.0f);
  } else {
    phase_ = Phase::Tap;
    // Down and up once, then the hand fades where it tapped.
    const float tap = (shown_ - kLiftEnd) / (kTapEnd - kLiftEnd);
    // Half a sine wave: 0 at the start of the phase, 1 at a quarter of it, back to 0 at half.
    const float press = tap < 0.5f ? std::sin(tap * 2.0f * std::numbers::pi_v<float>) : 0.0f;
    Draw(to, press, std::min(1.0f, (kTapEnd - shown_) / kFadeSeconds));
  }
}

bool DemoHand::Ends(engine::Vector2& from, engine::Vector2& to) const {
  const engine::Camera* camera = engine::Camera::Main(GetWorld());
  const Brackenfold* controller = Brackenfold::current.Get();
  const PieceHandler* pieces = controller ? controller->pieceHandler.Get() : nullptr;
  const GridHandler* grid = controller ? controller->gridHandler.Get() : nullptr;
  const auto index = static_cast<std::size_t>(piece_);
  if (!camera || !pieces || !grid || piece_ < 0 || index >= pieces->gridPieces.size()) return false;
  const GridPiece* piece = pieces->gridPieces[index].Get();
  if (!piece) return false;
  std::vector<engine::Vector3> cells;
  for (const auto& part : piece->partList) {
    if (part) cells.push_back(part->GetTransform().Position());
  }
  std::vector<engine::Vector3> places;
  for (const int id : tiles_) {
    for (const auto& tile : grid->gridTiles) {
      if (tile && tile->gridID == id) places.push_back(tile->GetTransform().Position());
    }
  }
  engine::Vector3 start, end;
  // The counts must agree: the middle of only some of the hinted tiles would send the hand beside
  // the place.
  if (!Middle(cells, start) || places.size() != tiles_.size() || !Middle(places, end)) return false;
  const engine::Vector3 a = camera->WorldToScreenPoint(start);
  const engine::Vector3 b = camera->WorldToScreenPoint(end);
  from = {a.x, a.y};
  to = {b.x, b.y};
  return true;
}

void DemoHand::Draw(engine::Vector2 at, float press, float alpha) {
  // Kept for FadeOut, which draws at this last point without asking Ends again.
  at_ = at;
  engine::RectTransform* rect = hand.Get();
  const engine::Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
  if (!canvas || canvas->ScaleFactor() <= 0.0f) return;
  const float scale = canvas->ScaleFactor();
  rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  // Screen pixels become canvas units, measured from the corner both anchors are set to: at scale
  // 2, pixel 960 lies at 480.
  rect->SetAnchoredPosition({at.x / scale, at.y / scale});
  const float size = 1.0f - kPressDepth * std::clamp(press, 0.0f, 1.0f);
  rect->SetLocalScale({size, size});
  if (auto* image = rect->Owner().GetComponent<engine::Image>()) {
    engine::Color color = image->GetColor();
    color.a = std::clamp(alpha, 0.0f, 1.0f);
    image->SetColor(color);
  }
}

}  // namespace game
