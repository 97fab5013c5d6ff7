/*
 * Shows one message at a time with two sequences: HandleMessage keeps the timing and the isBusy
 * flag, while Fade moves the banner's opacity frame by frame. SlideIn and SlideOut replace the
 * running fade through fadeRoutine_, so two fades never write the opacity in turn.
 */
#include "game/flow/message_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

#include "game/state/game_manager.h"

namespace game {

void MessageManager::OnCreate() {
  current = *this;
  GetWorld().KeepAcrossScenes(Owner());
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
  if (fadeRoutine_) StopSequence(*fadeRoutine_);
  fadeRoutine_ = StartSequence(Fade(1.0f));
}

void MessageManager::SlideOut() {
  if (fadeRoutine_) StopSequence(*fadeRoutine_);
  fadeRoutine_ = StartSequence(Fade(0.0f));
}

engine::Sequence MessageManager::Fade(float to) {
  const engine::FrameClock& clock = GetWorld().Clock();
  const double start = clock.Time();
  // Starting from the present opacity avoids a jump when a fade is cut short: from 0.4 to 1, the
  // banner is at 0.7 after 0.25 s.
  const float from = bannerOpacity_;
  for (double elapsed = 0.0; elapsed < kFadeSeconds; elapsed = clock.Time() - start) {
    SetBannerOpacity(from + (to - from) * static_cast<float>(elapsed / kFadeSeconds));
    co_await engine::NextFrame{};
  }
  // The loop stops before it reaches the exact target, so the end value is set here.
  SetBannerOpacity(to);
  fadeRoutine_.reset();
}

void MessageManager::SetBannerOpacity(float opacity) {
  bannerOpacity_ = std::clamp(opacity, 0.0f, 1.0f);
  if (banner) banner->SetAlpha(bannerOpacity_);
}

}  // namespace game
