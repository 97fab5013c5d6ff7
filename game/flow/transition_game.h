#pragma once
// The story transition: a full-screen overlay that plays before the first level of
// each difficulty. It covers the screen in 0.5 s, closing its shape onto the
// focus as the cover fades in, streams in the difficulty's
// story screen, shows it with its animation for 16.5 s, fades a final cover in
// over 1 s and switches to the puzzle scene, whose start hides it again. Two taps,
// counted from 1 s after the story's music starts, reveal a skip button that
// fades straight to the game. Hiding, the shape opens from the focus over the
// new scene as the overlay fades out. It lives across scene switches.
//
// A story that cannot be shown (no template for the difficulty, or a failed
// stream) is passed over with one warning: the final cover and the game follow.
// The stream is watched by the load time-out; a time-out hides the overlay.

#include <optional>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "engine/assets/load_handle.h"
#include "engine/core/animation_curve.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace engine {
class Animator;
class Button;
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

// The story screens of one game, by difficulty index 0 to 4.
struct GameScreens {
  std::vector<engine::AssetRef> m_screens;
};

class TransitionGame final : public engine::Component {
 public:
  static inline engine::Ref<TransitionGame> current;
  static constexpr float kCoverSeconds = 0.5f;
  static constexpr float kStoryFadeSeconds = 0.5f;
  static constexpr float kFinalCoverSeconds = 1.0f;
  static constexpr float kHideSeconds = 1.0f;
  static constexpr int kNoStory = -1;

  // Starts the transition; ignored while one is under way. `game` and `focus`
  // are not read; `difFromLevel` picks the story by the run's level rather than
  // by the slot's last level played.
  void FadeIn(int game, bool focus, bool difFromLevel);
  // Fades the overlay out and lets go of the story screen. The puzzle scene's
  // start and the load time-out call it.
  void Hide();
  // One tap towards revealing the skip button; counted once skipping is allowed.
  void AddSkipClick();
  // Leaves the story at once: the final cover, then the game.
  void Skip();

  [[nodiscard]] bool IsFading() const { return isFading; }
  [[nodiscard]] bool ReadyToSkip() const { return readyToSkip; }
  [[nodiscard]] int SkipClicks() const { return numberOfSkipClicks; }
  [[nodiscard]] bool SkipButtonShown() const;
  // Any of the overlay's fades under way: the cover, the story, the final cover, the hide.
  [[nodiscard]] bool FadeUnderWay() const { return fadesUnderWay_ > 0; }
  // The difficulty whose story was last asked for, kNoStory before any.
  [[nodiscard]] int StoryDifficulty() const { return storyDifficulty_; }
  [[nodiscard]] engine::GameObject* CurrentScreen() const { return currentScreen.Get(); }
  // Whether the shape is drawn: only while it closes onto its focus or opens from it.
  [[nodiscard]] bool ShapeShown() const;

  // Designer data, set by the boot scene.
  engine::Ref<engine::GameObject> loadingText;
  engine::Ref<engine::RectTransform> transition;
  engine::Ref<engine::RectTransform> screenParent;
  engine::Ref<engine::Image> lastFade;
  engine::Ref<engine::Image> fader;
  engine::Ref<engine::CanvasGroup> skipGroup;
  engine::Ref<engine::Button> skipButton;
  // The unseen full-screen control whose taps count towards the skip button.
  engine::Ref<engine::Button> skipCatcher;
  engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  std::vector<GameScreens> allScreens;
  int maxSkipClicks = 2;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  // Member sequences, started on this transition only.
  engine::Sequence FadeToGame();
  engine::Sequence LoadStoryScreen();
  engine::Sequence SkipToGame();
  engine::Sequence FadeOut();
  engine::Sequence FadeImage(engine::Ref<engine::Image> image, float seconds);
  engine::Sequence FadeGroup(engine::Ref<engine::CanvasGroup> group, float seconds, bool in);
  engine::Sequence ScaleShape(float from, float to, float seconds);

  [[nodiscard]] float Eased(double elapsed, float seconds) const;
  bool SetCamera();
  void PlaceScreen(engine::GameObject& screen);
  void ForgetScreen();
  void StartGameSwitch();
  void SetSkipGroup(float alpha, bool catchesTaps);
  void SetSkipButtonLive(bool live);
  void SelectForKeys(const engine::Ref<engine::Button>& button);
  void StopRoutine(std::optional<engine::SequenceHandle>& routine);
  void ShowLoadingText(bool shown);
  void SetShapeScale(float scale);
  void ShowShape(bool shown);

  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Image> skipImg;
  engine::Ref<engine::GameObject> currentScreen;
  engine::Ref<engine::CanvasGroup> currentCanvasGroup;
  engine::Ref<engine::Animator> currentAnimator;
  engine::LoadHandle<engine::GameObject> screenHandle;
  engine::ScopedConnection catcherConnection_;
  engine::ScopedConnection skipConnection_;
  std::optional<engine::SequenceHandle> fadeToGameRoutine;
  std::optional<engine::SequenceHandle> skipToGameRoutine_;
  std::optional<engine::SequenceHandle> fadeOutRoutine_;
  // The shape's closing or opening, which runs beside the cover's or the hide's fade.
  std::optional<engine::SequenceHandle> shapeRoutine_;
  engine::Vector3 zero{0.1f, 0.1f, 1.0f};
  bool isFading = false;
  bool difFromLevel = true;
  bool readyToSkip = false;
  int numberOfSkipClicks = 0;
  int storyDifficulty_ = kNoStory;
  int fadesUnderWay_ = 0;
  bool storyLoadTimedOut_ = false;
  // Once the switch to the game is asked for, a late skip must not ask again.
  bool gameSwitchStarted_ = false;
};

}  // namespace game
