/*
 * Covers scene switches with a screen streamed from the assets. Show runs GetAndShow, which puts
 * the wanted screen in place through PutInPlace and StreamScreen, fades it in with ShowHideScreen
 * and then asks the scene loader for the scene; Hide fades it out again. lastLoadingScreen says
 * which screen is in place, isShowing whether the overlay is up, and fadeRoutine_ holds the
 * running fade. The input, opacity and canvas setters store what was asked, so that it can be
 * applied to components found later.
 */
#include "game/flow/loading_screen.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/assets/asset_system.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

#include "game/flow/scene_loader.h"
#include "game/state/game_manager.h"
#include "game/state/scene_names.h"

namespace game {

void LoadingScreen::OnCreate() {
  current = *this;
  GetWorld().KeepAcrossScenes(Owner());
}

void LoadingScreen::OnStart() {
  canvas = GetComponent<engine::Canvas>();
  canvasGroup = GetComponent<engine::CanvasGroup>();
  // Applies what the setters stored before the canvas and its group were known, such as by a
  // SkipLogo ahead of the start.
  SetCatchInput(catchesInput_);
  SetCanvasEnabled(canvasEnabled_);
  // SkipLogo has already started putting up the default screen; the logo would replace it.
  if (logoSkipped_) return;
  lastLoadingScreen = {};
  StartSequence(ShowVantorelScreen());
}

void LoadingScreen::OnUpdate() {
  if (canvas && !canvas->RenderCamera() && !SetCamera())
    engine::Log::Dev("The loading screen finds no interface camera.");
}

bool LoadingScreen::SetCamera() {
  engine::GameObject* tagged = GetWorld().FindWithTag(engine::Canvas::kUiCameraTag);
  engine::Camera* camera = tagged ? tagged->GetComponent<engine::Camera>() : nullptr;
  if (!camera || !canvas) return false;
  canvas->SetRenderCamera(*camera);
  return true;
}

void LoadingScreen::OnDestroy() { ReleaseScreen(); }

void LoadingScreen::SkipLogo() {
  logoSkipped_ = true;
  isShowing = false;
  isReady = true;
  SetCatchInput(false);
  SetScreenOpacity(0.0f);
  SetCanvasEnabled(false);
  // Something to cover with, should a time-out have to take the player home.
  StartSequence(PutInPlace(m_defaultTransition, LastLoadingScreen::kDefault));
}

engine::Sequence LoadingScreen::ShowVantorelScreen() {
  ShowLoadingIcon(true);
  co_await PutInPlace(m_vantorelTransition, LastLoadingScreen::kLogo);
  // Reached whether or not a screen came in, since each streaming attempt ends by its deadline at
  // the latest; a failed load cannot hold up whoever waits for isReady.
  isReady = true;
}

engine::Sequence LoadingScreen::PutInPlace(engine::AssetRef screen, int transition) {
  co_await StreamScreen(screen);
  // rt is empty after StreamScreen unless Place has run, so it tells whether a screen came in.
  if (!rt && transition != LastLoadingScreen::kDefault) {
    engine::Log::Warning("The loading screen '" + screen.key +
                         "' could not be put up; the default screen covers instead.");
    transition = LastLoadingScreen::kDefault;
    co_await StreamScreen(m_defaultTransition);
  }
  if (!rt) {
    engine::Log::Error("No loading screen could be put up; the switch goes on uncovered.");
    lastLoadingScreen = {};
    co_return;
  }
  // Records the screen that is really up: if picture 2 failed and the default covers, kDefault is
  // stored, and the next request for 2 streams it again.
  lastLoadingScreen = {0, transition};
}

engine::Sequence LoadingScreen::StreamScreen(engine::AssetRef screen) {
  ReleaseScreen();
  asyncOperationHandle = GetWorld().Assets().Instantiate(screen, {0.0f, 0.0f, 0.0f},
                                                         engine::Quaternion::Identity(), &Owner());
  // A copy, so that this wait follows its own load even when a later StreamScreen replaces the
  // member.
  engine::LoadHandle<engine::GameObject> waiting = asyncOperationHandle;
  const engine::FrameClock& clock = GetWorld().Clock();
  const double deadline = clock.Time() + kScreenLoadSeconds;
  // A stalled read must not keep the boot, or any switch, waiting for good. The
  // awaiter is named: a temporary one would be destroyed twice.
  const engine::WaitUntil inOrLate{[&clock, waiting, deadline] {
    return !waiting.IsValid() || waiting.IsDone() || clock.Time() >= deadline;
  }};
  co_await inOrLate;
  // Three ends are possible: an instance is placed; a load that is late or failed is released; a
  // handle no longer valid has nothing left to release.
  if (engine::GameObject* instance = waiting.Result()) {
    Place(*instance);
  } else if (waiting.IsValid()) {
    if (!waiting.IsDone())
      engine::Log::Warning("The loading screen '" + screen.key + "' is not in after " +
                           std::to_string(static_cast<int>(kScreenLoadSeconds)) +
                           " seconds; it is let go.");
    waiting.Release();
  }
}

void LoadingScreen::Place(engine::GameObject& screen) {
  rt = screen;
  if (auto* rect = screen.GetComponent<engine::RectTransform>())
    rect->SetAnchoredPosition({0.0f, 0.0f});
  // Beneath the loading icon and whatever else the overlay holds.
  screen.SetSiblingIndex(0);
  screenCanvasGroup = screen.GetComponent<engine::CanvasGroup>();
  // The new screen has its own canvas group, so it takes over the opacity last set, 0 after
  // SkipLogo.
  SetScreenOpacity(screenOpacity_);
}

void LoadingScreen::ReleaseScreen() {
  if (asyncOperationHandle.IsValid()) asyncOperationHandle.Release();
  rt = {};
  screenCanvasGroup = {};
}

// Chooses the picture to stream from the first set. With one picture, any index but kDefault gives
// 0; with three, 2 stays 2 while 3 or a negative index falls back to the default, as does any
// index when there are none.
int LoadingScreen::ResolveTransition(int transition) const {
  if (transition == LastLoadingScreen::kDefault) return LastLoadingScreen::kDefault;
  const std::size_t pictures =
      transitionImagesPerGame.empty() ? 0 : transitionImagesPerGame[0].m_transitions.size();
  if (pictures == 1) return 0;
  if (transition >= 0 && static_cast<std::size_t>(transition) < pictures) return transition;
  engine::Log::Warning("There is no loading picture " + std::to_string(transition) + " among " +
                       std::to_string(pictures) + "; the default loading screen is shown instead.");
  return LastLoadingScreen::kDefault;
}

void LoadingScreen::Show(int transition, std::string scene) {
  SetCatchInput(true);
  ShowLoadingIcon(true);
  StartSequence(GetAndShow(transition, std::move(scene)));
}

engine::Sequence LoadingScreen::GetAndShow(int transition, std::string scene) {
  // The request is compared with the screen in place before the picture set has
  // its say, so a lone picture asked for under another index is streamed again.
  const bool same = lastLoadingScreen.game == 0 && lastLoadingScreen.transition == transition;
  const int used = same ? transition : ResolveTransition(transition);
  // Also counts as the same: an index that has no picture and so resolves to the default, when the
  // default is already up.
  if (same || (used == LastLoadingScreen::kDefault && lastLoadingScreen.game == 0 &&
               lastLoadingScreen.transition == LastLoadingScreen::kDefault)) {
    engine::Log::Dev("used same loadingscreen!");
  } else if (used == LastLoadingScreen::kDefault) {
    co_await PutInPlace(m_defaultTransition, used);
  } else {
    co_await PutInPlace(transitionImagesPerGame[0].m_transitions[static_cast<std::size_t>(used)],
                        used);
  }
  // Already covered, so the scene is loaded without a second fade.
  if (isShowing) {
    GoToScene(scene);
    co_return;
  }
  isShowing = true;
  fadeRoutine_ = StartSequence(ShowHideScreen(true, std::move(scene)));
}

void LoadingScreen::Hide() {
  if (!isShowing) return;
  SetCatchInput(false);
  ShowLoadingIcon(false);
  isShowing = false;
  // Stopping a fade-in also stops the scene load at its end.
  if (fadeRoutine_) StopSequence(*fadeRoutine_);
  fadeRoutine_ = StartSequence(ShowHideScreen(false, {}));
}

engine::Sequence LoadingScreen::ShowHideScreen(bool show, std::string scene) {
  if (show) SetCanvasEnabled(true);
  const engine::FrameClock& clock = GetWorld().Clock();
  const double start = clock.Time();
  const float from = show ? 0.0f : 1.0f;
  const float to = show ? 1.0f : 0.0f;
  const double seconds = GameManager::CalmMotion() ? kCalmFadeSeconds : kFadeSeconds;
  // Progress is taken from the clock, not from counted frames, so slow frames don't lengthen the
  // fade. With an eased value of 0.25, showing gives opacity 0.25 and hiding 0.75.
  for (double elapsed = 0.0; elapsed < seconds; elapsed = clock.Time() - start) {
    const float eased =
        std::clamp(curve.Evaluate(static_cast<float>(elapsed / seconds)), 0.0f, 1.0f);
    SetScreenOpacity(from + (to - from) * eased);
    co_await engine::NextFrame{};
  }
  // Whatever the curve gives at its end, the fade ends on the exact value.
  SetScreenOpacity(to);
  if (show) {
    co_await GameManager::waitFor500Ms;
    fadeRoutine_.reset();
    GoToScene(scene);
  } else {
    SetCatchInput(false);
    SetCanvasEnabled(false);
    fadeRoutine_.reset();
  }
}

void LoadingScreen::ShowImmediately() {
  // A hidden overlay is made visible too, or the switch would happen in plain view.
  if (fadeRoutine_) StopSequence(*fadeRoutine_);
  fadeRoutine_.reset();
  SetCatchInput(true);
  // The group's alpha covers the whole overlay, the screen opacity only the streamed screen; both
  // must be full.
  if (canvasGroup) canvasGroup->SetAlpha(1.0f);
  SetScreenOpacity(1.0f);
  SetCanvasEnabled(true);
  // Set here because no fade does it, and Hide does nothing without it.
  isShowing = true;
  ShowLoadingIcon(true);
  GoToScene(kHomeScene);
}

void LoadingScreen::ShowDefaultLoadingScreen() {
  ShowLoadingIcon(true);
  StartSequence(PutInPlace(m_defaultTransition, LastLoadingScreen::kDefault));
}

void LoadingScreen::GoToScene(const std::string& scene) {
  if (SceneLoader* loader = SceneLoader::current.Get()) loader->LoadScene(scene);
}

void LoadingScreen::SetCatchInput(bool catchInput) {
  catchesInput_ = catchInput;
  if (!canvasGroup) return;
  canvasGroup->SetInteractable(catchInput);
  canvasGroup->SetBlocksInput(catchInput);
}

void LoadingScreen::SetScreenOpacity(float opacity) {
  screenOpacity_ = opacity;
  if (screenCanvasGroup) screenCanvasGroup->SetAlpha(opacity);
}

void LoadingScreen::SetCanvasEnabled(bool enabled) {
  canvasEnabled_ = enabled;
  if (canvas) canvas->SetEnabled(enabled);
}

void LoadingScreen::ShowLoadingIcon(bool shown) {
  if (loadingIcon) loadingIcon->SetActive(shown);
}

}  // namespace game
