#include "game/flow/message_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"

#include "game/state/game_manager.h"

namespace game {

void MessageManager::OnCreate() {
  current = *this;
  GetWorld().KeepAcrossScenes(Owner());
}

void MessageManager::OnStart() {
  // Out of sight until the first message.
  if (!isBusy) SetSlidIn(0.0f);
}

void MessageManager::OnUpdate() {
  auto* canvas = GetComponent<engine::Canvas>();
  // The tag search below runs only while the canvas has no camera.
  if (!canvas || canvas->RenderCamera()) return;
  engine::GameObject* tagged = GetWorld().FindWithTag(engine::Canvas::kUiCameraTag);
  engine::Camera* camera = tagged ? tagged->GetComponent<engine::Camera>() : nullptr;
  if (camera) {
    canvas->SetRenderCamera(*camera);
  } else {
    engine::Log::Dev("The message popup finds no interface camera.");
  }
}

void MessageManager::ShowMessage(std::string msg, bool error) {
  StartSequence(HandleMessage(std::move(msg), error));
}

engine::Sequence MessageManager::HandleMessage(std::string msg, bool error) {
  // Tested and set before the first wait, so two messages of one frame cannot both show.
  if (isBusy) co_return;
  isBusy = true;
  text_ = std::move(msg);
  error_ = error;
  background_ = error ? red : green;
  if (message) message->SetText(text_);
  if (background) background->SetColor(background_);
  SlideIn();
  // The wait begins along with the fade-in, so the half second of fading counts towards it.
  co_await GameManager::waitFor4s;
  SlideOut();
  // Cleared when the fade-out starts, not when it ends. A message that comes during that half
  // second is accepted and fades in from the opacity still left.
  isBusy = false;
}

void MessageManager::SlideIn() {
  if (slideRoutine_) StopSequence(*slideRoutine_);
  slideRoutine_ = StartSequence(Slide(1.0f));
}

void MessageManager::SlideOut() {
  if (slideRoutine_) StopSequence(*slideRoutine_);
  slideRoutine_ = StartSequence(Slide(0.0f));
}

// From wherever the banner is, so that a message sent while the last one is still
// leaving turns it back rather than making it jump.
engine::Sequence MessageManager::Slide(float to) {
  const engine::FrameClock& clock = GetWorld().Clock();
  const double start = clock.Time();
  const float from = slidIn_;
  for (double elapsed = 0.0; elapsed < kSlideSeconds; elapsed = clock.Time() - start) {
    const float c = curve.Evaluate(static_cast<float>(elapsed / kSlideSeconds));
    SetSlidIn(from + (to - from) * std::clamp(c, 0.0f, 1.0f));
    co_await engine::NextFrame{};
  }
  SetSlidIn(to);
  slideRoutine_.reset();
}

void MessageManager::SetSlidIn(float fraction) {
  slidIn_ = std::clamp(fraction, 0.0f, 1.0f);
  engine::RectTransform* rect = banner.Get();
  if (!rect) return;
  // Out of sight however tall the banner is on this shape of screen.
  const engine::Vector2 out{outPosition.x, std::max(outPosition.y, rect->GetRect().height)};
  rect->SetAnchoredPosition(out + (inPosition - out) * slidIn_);
  // Hidden while out of sight, so that nothing reads its last text off the screen.
  if (auto* group = rect->GetComponent<engine::CanvasGroup>())
    group->SetAlpha(slidIn_ > 0.0f ? 1.0f : 0.0f);
}

}  // namespace game
