/*
 * Runs the story overlay as a set of sequences that share the cover images, the shape, the
 * streamed story screen and a few flags. FadeIn readies the overlay and starts FadeToGame, which
 * covers the screen, waits for LoadStoryScreen, plays the story if one came and asks the scene
 * loader for the game. Skip replaces that sequence with the shorter SkipToGame. Hide stops
 * whatever is running and starts FadeOut, which uncovers the scene and lets go of the story. Until
 * FadeOut has ended, isFading makes a further FadeIn do nothing.
 */
#include "game/flow/transition_game.h"

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/assets/asset_system.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

#include "game/audio/audio_manager.h"
#include "game/flow/loader_timeout.h"
#include "game/flow/scene_loader.h"
#include "game/flow/transition_shape.h"
#include "game/state/game_manager.h"

namespace game {
namespace {

// Only the alpha changes, so a cover keeps the colour it was built with. A missing image is passed
// over, which lets a fade run its full time without one.
void SetImageAlpha(engine::Image* image, float alpha) {
  if (!image) return;
  engine::Color color = image->GetColor();
  color.a = alpha;
  image->SetColor(color);
}

// Counts a fade as under way for as long as its sequence lives, stopped or not.
class FadeMark {
 public:
  explicit FadeMark(int& count) : count_(count) { ++count_; }
  ~FadeMark() { --count_; }
  // A copy would count down at its end without ever having counted up.
  FadeMark(const FadeMark&) = delete;
  FadeMark& operator=(const FadeMark&) = delete;

 private:
  int& count_;
};

}  // namespace

void TransitionGame::OnCreate() {
  // The overlay survives scene switches, so the scene that follows can reach it here and hide it.
  current = *this;
  GetWorld().KeepAcrossScenes(Owner());
}

void TransitionGame::OnStart() {
  canvasGroup = GetComponent<engine::CanvasGroup>();
  canvas = GetComponent<engine::Canvas>();
  zero = {0.1f, 0.1f, 1.0f};
  SetImageAlpha(lastFade.Get(), 0.0f);
  // FadeIn may come before this start; its shape is then already closing and must not be thrown
  // back to the enlarged, unseen state.
  if (!isFading) {
    SetShapeScale(TransitionShape::kEnlarged);
    ShowShape(false);
  }
  maxSkipClicks = 2;
  if (skipButton) {
    skipImg = skipButton->GetComponent<engine::Image>();
    skipConnection_ = skipButton->onClick.Subscribe([this] { Skip(); });
  }
  if (skipCatcher) catcherConnection_ = skipCatcher->onClick.Subscribe([this] { AddSkipClick(); });
  // Hidden until the first FadeIn, unless that came before this start.
  if (isFading) return;
  if (canvas) canvas->SetEnabled(false);
  if (canvasGroup) {
    canvasGroup->SetInteractable(false);
    canvasGroup->SetBlocksInput(false);
  }
}

void TransitionGame::OnUpdate() {
  // Looked for again on each update as long as the canvas has no camera; once it has one, the
  // search by tag is not made.
  if (canvas && !canvas->RenderCamera() && !SetCamera())
    engine::Log::Dev("The story transition finds no interface camera.");
}

bool TransitionGame::SetCamera() {
  engine::GameObject* tagged = GetWorld().FindWithTag(engine::Canvas::kUiCameraTag);
  engine::Camera* camera = tagged ? tagged->GetComponent<engine::Camera>() : nullptr;
  if (!camera || !canvas) return false;
  canvas->SetRenderCamera(*camera);
  return true;
}

bool TransitionGame::ShapeShown() const {
  const engine::CanvasGroup* group =
      transition ? transition->GetComponent<engine::CanvasGroup>() : nullptr;
  return group && group->Alpha() > 0.0f;
}

bool TransitionGame::SkipButtonShown() const {
  const engine::CanvasGroup* group = skipGroup.Get();
  // isFading belongs to the test because FadeOut leaves the skip group's alpha as it was, so a
  // revealed button would still count as shown after the overlay is gone.
  return isFading && group && group->Alpha() > 0.0f && skipButton && skipButton->Interactable();
}

void TransitionGame::FadeIn(int /*game*/, bool /*focus*/, bool fromLevel) {
  if (isFading) return;
  isFading = true;
  // Cleared for the new run; left set from the last one, it would make Skip return at once.
  gameSwitchStarted_ = false;
  // Fetched here as well because OnStart, which normally does it, may not have run yet.
  if (!canvas) canvas = GetComponent<engine::Canvas>();
  if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
  if (canvas) canvas->SetEnabled(true);
  if (canvasGroup) {
    canvasGroup->SetAlpha(1.0f);
    canvasGroup->SetInteractable(true);
    canvasGroup->SetBlocksInput(true);
  }
  GameManager::transitionGameActive = true;
  numberOfSkipClicks = 0;
  // Unseen, but still catching taps.
  SetSkipGroup(0.0f, true);
  ShowLoadingText(true);
  difFromLevel = fromLevel;
  // A screen left from an earlier run goes before the new stream starts, since the story refs and
  // the handle hold only one screen.
  ForgetScreen();
  if (canvas && !canvas->RenderCamera()) SetCamera();
  fadeToGameRoutine = StartSequence(FadeToGame());
}

engine::Sequence TransitionGame::FadeToGame() {
  // The screen closes onto the shape's focus as the cover comes in over it.
  SetShapeScale(TransitionShape::kEnlarged);
  ShowShape(true);
  // Runs beside the cover's fade rather than before it; only the cover is awaited.
  shapeRoutine_ = StartSequence(ScaleShape(TransitionShape::kEnlarged, zero.x, kCoverSeconds));
  co_await FadeImage(lastFade, kCoverSeconds);
  // The two run for the same time but need not end in the same frame, so the shape is stopped and
  // set to its exact closed scale.
  StopRoutine(shapeRoutine_);
  SetShapeScale(zero.x);
  // The cover is whole under it: the story comes in over the cover.
  ShowShape(false);

  co_await LoadStoryScreen();
  if (storyLoadTimedOut_) co_return;  // the time-out has taken the player home

  // PlaceScreen is what fills currentScreen, so an empty ref here means an unknown difficulty or a
  // failed stream.
  const bool hasStory = currentScreen.Get() != nullptr;
  if (hasStory) {
    // Shown at once and faded in over the cover, so the fade is seen.
    if (currentCanvasGroup) currentCanvasGroup->SetAlpha(0.0f);
    currentScreen->SetActive(true);
    co_await FadeGroup(currentCanvasGroup, kStoryFadeSeconds, true);
    ShowLoadingText(false);
    co_await GameManager::waitFor500Ms;
  }
  if (AudioManager* audio = AudioManager::current.Get())
    audio->PlayMusicOfDifficulty(storyDifficulty_);
  if (hasStory) {
    if (currentAnimator) currentAnimator->SetTrigger("play");
    co_await GameManager::waitFor1s;
    // Taps before this moment are dropped by AddSkipClick. The half second before the trigger,
    // this one second and the three waits of five make up the 16.5 s of the story.
    readyToSkip = true;
    SelectForKeys(skipCatcher);
    for (int i = 0; i < 3; ++i) co_await GameManager::waitFor5s;
  }
  co_await FadeImage(fader, kFinalCoverSeconds);
  // The handle is emptied before the switch, so a later Hide or Skip finds nothing to stop for a
  // sequence that has done its work.
  fadeToGameRoutine.reset();
  StartGameSwitch();
}

engine::Sequence TransitionGame::LoadStoryScreen() {
  const int d = difFromLevel ? GameManager::GetDifficultyFromLevel()
                             : GameManager::GetDifficultyFromLastLevelPlayed();
  storyDifficulty_ = d;
  storyLoadTimedOut_ = false;
  const std::vector<engine::AssetRef>* screens =
      allScreens.empty() ? nullptr : &allScreens.front().m_screens;
  // A negative difficulty is ruled out before the cast, which would turn it into a huge index.
  // With five screens, 4 is the last accepted value and 5 gives no story.
  const bool known = screens && d >= 0 && static_cast<std::size_t>(d) < screens->size() &&
                     (*screens)[static_cast<std::size_t>(d)].IsValid();
  if (!known) {
    engine::Log::Warning("There is no story screen for difficulty " + std::to_string(d) +
                         "; the game follows without a story.");
    co_return;
  }
  // Armed before the stream is asked for, so the whole wait is watched.
  if (LoaderTimeout* timeout = LoaderTimeout::current.Get()) timeout->StartTimeout(*this);
  // Made under its parent, not at the scene's root and moved there: its pictures
  // size themselves to the overlay when it starts, which is as soon as it is made.
  const engine::AssetRef& screen = (*screens)[static_cast<std::size_t>(d)];
  screenHandle = Own(screenParent ? GetWorld().Assets().Instantiate(screen, screenParent->Owner())
                                  : GetWorld().Assets().Instantiate(screen));
  // The wait and its result go through a copy, because other methods may release or empty the
  // member in the meantime.
  const engine::LoadHandle<engine::GameObject> waiting = screenHandle;
  co_await waiting;
  if (LoaderTimeout* timeout = LoaderTimeout::current.Get()) {
    // A timer armed above and no longer armed after the wait is taken to have run out. The flag
    // tells FadeToGame to end without going on to the game.
    if (!timeout->IsArmed()) {
      storyLoadTimedOut_ = true;
      co_return;
    }
    timeout->StopTimeout();
  }
  engine::GameObject* instance = waiting.Result();
  if (!instance) {
    engine::Log::Warning("The story screen for difficulty " + std::to_string(d) +
                         " could not be streamed in (" + std::string(waiting.Error()) +
                         "); the game follows without a story.");
    // Emptied so that neither ForgetScreen nor FadeOut finds a failed stream to release.
    screenHandle.Release();
    screenHandle = {};
    co_return;
  }
  PlaceScreen(*instance);
}

void TransitionGame::PlaceScreen(engine::GameObject& screen) {
  screen.GetTransform().SetLocalRotation(engine::Quaternion::Identity());
  screen.GetTransform().SetLocalScale(engine::Vector3::One());
  currentScreen = screen;
  currentCanvasGroup = screen.GetComponent<engine::CanvasGroup>();
  currentAnimator = screen.GetComponent<engine::Animator>();
  // Kept inactive until FadeToGame has set its alpha to 0; otherwise the story could show at full
  // strength before its fade.
  screen.SetActive(false);
}

// Lets go of the story screen by one way only: through the handle if a stream made it, else by
// destroying the object. Doing both would destroy one instance twice. The refs are emptied in
// either case.
void TransitionGame::ForgetScreen() {
  // Releasing the stream destroys the instance it made.
  if (screenHandle.IsValid()) {
    screenHandle.Release();
  } else if (engine::GameObject* screen = currentScreen.Get()) {
    GetWorld().Destroy(*screen);
  }
  currentScreen = {};
  currentCanvasGroup = {};
  currentAnimator = {};
  screenHandle = {};
}

void TransitionGame::AddSkipClick() {
  if (!readyToSkip) return;
  ++numberOfSkipClicks;
  // Equality makes the reveal happen once: with a limit of 2, the first tap stops here, the second
  // reveals the button and a third stops here again.
  if (numberOfSkipClicks != maxSkipClicks) return;
  if (skipGroup) skipGroup->SetAlpha(1.0f);
  SetSkipButtonLive(true);
  SelectForKeys(skipButton);
}

// Enter or Space then does what a tap there would.
void TransitionGame::SelectForKeys(const engine::Ref<engine::Button>& button) {
  if (engine::Button* found = button.Get()) engine::EventSystem::Of(GetWorld()).SetSelected(found);
}

void TransitionGame::Skip() {
  if (gameSwitchStarted_) return;
  SetSkipGroup(0.0f, false);
  SetSkipButtonLive(false);
  // The story's sequence must end before the skip's begins, or both would drive the final cover
  // and each would ask for the game. A second press restarts the skip's fade in the same way.
  StopRoutine(fadeToGameRoutine);
  StopRoutine(skipToGameRoutine_);
  skipToGameRoutine_ = StartSequence(SkipToGame());
}

engine::Sequence TransitionGame::SkipToGame() {
  ShowLoadingText(false);
  co_await FadeImage(fader, kFinalCoverSeconds);
  skipToGameRoutine_.reset();
  StartGameSwitch();
}

void TransitionGame::StartGameSwitch() {
  // Set before the loader is called, so that a skip arriving from here on is already refused.
  gameSwitchStarted_ = true;
  if (SceneLoader* loader = SceneLoader::current.Get()) loader->LoadScene(GameManager::gameId);
}

void TransitionGame::Hide() {
  // What was under way ends here: a time-out may hide the overlay in the middle
  // of the story, which must not go on to switch scenes behind the player.
  StopRoutine(fadeToGameRoutine);
  StopRoutine(skipToGameRoutine_);
  StopRoutine(fadeOutRoutine_);
  StopRoutine(shapeRoutine_);
  fadeOutRoutine_ = StartSequence(FadeOut());
}

engine::Sequence TransitionGame::FadeOut() {
  // There is no wait from here to the first fade, so the covers change places within one step and
  // no frame shows the new scene bare.
  SetImageAlpha(lastFade.Get(), 0.0f);
  if (currentCanvasGroup) currentCanvasGroup->SetAlpha(0.0f);
  // The shape, closed, takes over from the final cover and opens from its focus,
  // the middle, onto the new scene as the overlay fades out.
  if (transition) transition->SetAnchoredPosition({0.0f, 0.0f});
  SetShapeScale(zero.x);
  ShowShape(true);
  SetImageAlpha(fader.Get(), 0.0f);
  ShowLoadingText(false);
  shapeRoutine_ = StartSequence(ScaleShape(zero.x, TransitionShape::kEnlarged, kHideSeconds));
  co_await FadeGroup(canvasGroup, kHideSeconds, false);
  StopRoutine(shapeRoutine_);
  SetShapeScale(TransitionShape::kEnlarged);
  ShowShape(false);
  // The animator is put back while its ref still holds; the release below drops the screen.
  if (currentAnimator) currentAnimator->SetTrigger("reset");
  readyToSkip = false;
  // Cleared only once the fade has ended, so a FadeIn during the hide is ignored rather than run
  // against it.
  isFading = false;
  if (canvasGroup) {
    canvasGroup->SetInteractable(false);
    canvasGroup->SetBlocksInput(false);
  }
  if (canvas) canvas->SetEnabled(false);
  if (screenHandle.IsValid()) {
    screenHandle.Release();
    currentScreen = {};
    currentCanvasGroup = {};
    currentAnimator = {};
  }
  fadeOutRoutine_.reset();
}

float TransitionGame::Eased(double elapsed, float seconds) const {
  // A designer's curve may overshoot, so its value is held to 0 to 1. The callers' loops do not
  // run for a length of 0, which keeps the division sound.
  return std::clamp(curve.Evaluate(static_cast<float>(elapsed / seconds)), 0.0f, 1.0f);
}

engine::Sequence TransitionGame::FadeImage(engine::Ref<engine::Image> image, float seconds) {
  const FadeMark mark(fadesUnderWay_);
  const engine::FrameClock& clock = GetWorld().Clock();
  const double start = clock.Time();
  for (double elapsed = 0.0; elapsed < seconds; elapsed = clock.Time() - start) {
    SetImageAlpha(image.Get(), Eased(elapsed, seconds));
    co_await engine::NextFrame{};
  }
  // The loop ends on the first frame at or past the end and so may never reach the curve's last
  // value; the alpha is set to exactly 1 here.
  SetImageAlpha(image.Get(), 1.0f);
}

engine::Sequence TransitionGame::FadeGroup(engine::Ref<engine::CanvasGroup> group, float seconds,
                                           bool in) {
  const FadeMark mark(fadesUnderWay_);
  const engine::FrameClock& clock = GetWorld().Clock();
  const double start = clock.Time();
  for (double elapsed = 0.0; elapsed < seconds; elapsed = clock.Time() - start) {
    const float c = Eased(elapsed, seconds);
    if (group) group->SetAlpha(in ? c : 1.0f - c);
    co_await engine::NextFrame{};
  }
  if (group) group->SetAlpha(in ? 1.0f : 0.0f);
}

engine::Sequence TransitionGame::ScaleShape(float from, float to, float seconds) {
  const engine::FrameClock& clock = GetWorld().Clock();
  const double start = clock.Time();
  for (double elapsed = 0.0; elapsed < seconds; elapsed = clock.Time() - start) {
    // Closing from 15 to 0.1, an eased value of 0.5 gives 15 - 14.9 * 0.5 = 7.55.
    SetShapeScale(from + (to - from) * Eased(elapsed, seconds));
    co_await engine::NextFrame{};
  }
  SetShapeScale(to);
  shapeRoutine_.reset();
}

void TransitionGame::SetShapeScale(float scale) {
  if (transition) transition->Owner().GetTransform().SetLocalScale({scale, scale, 1.0f});
}

// Shown and hidden by alpha alone, which is also what ShapeShown reads; the object stays active
// and keeps its size fitted to the screen.
void TransitionGame::ShowShape(bool shown) {
  auto* group = transition ? transition->GetComponent<engine::CanvasGroup>() : nullptr;
  if (group) group->SetAlpha(shown ? 1.0f : 0.0f);
}

// Alpha and tap catching are set apart because FadeIn needs the group unseen yet open to taps,
// while Skip shuts off both.
void TransitionGame::SetSkipGroup(float alpha, bool catchesTaps) {
  if (!skipGroup) return;
  skipGroup->SetAlpha(alpha);
  skipGroup->SetInteractable(catchesTaps);
  skipGroup->SetBlocksInput(catchesTaps);
}

void TransitionGame::SetSkipButtonLive(bool live) {
  if (skipImg) skipImg->SetRaycastTarget(live);
  if (skipButton) skipButton->SetInteractable(live);
}

// Empties the handle after stopping, so stopping a routine that has ended or never began does
// nothing.
void TransitionGame::StopRoutine(std::optional<engine::SequenceHandle>& routine) {
  if (!routine) return;
  StopSequence(*routine);
  routine.reset();
}

void TransitionGame::ShowLoadingText(bool shown) {
  if (loadingText) loadingText->SetActive(shown);
}

}  // namespace game
