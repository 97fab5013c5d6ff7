#pragma once
// The full-screen overlay that covers scene switches: the maker's logo screen at
// boot, a loading picture chosen by index when a level is started from the menu,
// or the default screen. A show fades the chosen screen in over 0.75 s and then
// switches scenes; the next scene hides it with the matching fade-out. One screen
// instance is held at a time and kept when the same screen is asked for again.
// A screen that fails, or is not in within kScreenLoadSeconds, gives way to the
// default screen, so that no switch waits on it or happens in plain view. It
// lives across scene switches.

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "engine/assets/load_handle.h"
#include "engine/core/animation_curve.h"
#include "engine/core/sequence.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

namespace game {

// Which screen is in place.
struct LastLoadingScreen {
  static constexpr int kNothing = -2;
  static constexpr int kLogo = -2;
  static constexpr int kDefault = -1;
  int game = kNothing;        // 0 once any screen was put in place
  int transition = kNothing;  // kLogo, kDefault, or a loading picture's index
};

// The loading pictures: one for every difficulty, or a single one for all.
struct TransitionImages {
  std::vector<engine::AssetRef> m_transitions;
};

class LoadingScreen final : public engine::Component {
 public:
  static inline engine::Ref<LoadingScreen> current;
  static constexpr float kFadeSeconds = 0.75f;
  // With calm motion (a grown-ups' setting) the cover comes and goes in a short
  // cross-fade.
  static constexpr float kCalmFadeSeconds = 0.25f;
  // As long as the load time-out gives any other load.
  static constexpr double kScreenLoadSeconds = 10.0;

  // Covers the screen with picture `transition` (LastLoadingScreen::kDefault for
  // the default screen), then switches to `scene`.
  void Show(int transition, std::string scene);
  // Fades the overlay out, if it is showing.
  void Hide();
  // Covers at once, without a fade, and switches to the scene "Home".
  void ShowImmediately();
  // Puts the default screen in place without showing it or switching scenes.
  void ShowDefaultLoadingScreen();
  // For a run that opens a scene straight over the boot: the logo is never put up
  // and the overlay starts hidden.
  void SkipLogo();
  // Gives the canvas the camera tagged "UiCamera"; false while there is none.
  bool SetCamera();

  [[nodiscard]] bool IsFading() const { return fadeRoutine_.has_value(); }
  [[nodiscard]] float ScreenOpacity() const { return screenOpacity_; }
  [[nodiscard]] bool CatchesInput() const { return catchesInput_; }
  [[nodiscard]] bool CanvasEnabled() const { return canvasEnabled_; }
  [[nodiscard]] engine::GameObject* ScreenInPlace() const { return rt.Get(); }

  // Designer data, set by the boot scene.
  engine::Ref<engine::GameObject> loadingIcon;
  engine::AssetRef m_defaultTransition;
  engine::AssetRef m_vantorelTransition;
  std::vector<TransitionImages> transitionImagesPerGame;
  engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

  bool isShowing = true;  // the logo screen covers the boot
  bool isReady = false;   // the logo screen is in place
  LastLoadingScreen lastLoadingScreen;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  // Member sequences, started on this loading screen only.
  engine::Sequence ShowVantorelScreen();
  engine::Sequence GetAndShow(int transition, std::string scene);
  engine::Sequence ShowHideScreen(bool show, std::string scene);
  engine::Sequence PutInPlace(engine::AssetRef screen, int transition);
  // Streams one screen in and places it; leaves none in place when it fails or
  // is late, and drops a late one so it cannot turn up over what comes next.
  engine::Sequence StreamScreen(engine::AssetRef screen);

  // The picture index actually used for a request, or kDefault for a request the
  // picture set cannot answer.
  [[nodiscard]] int ResolveTransition(int transition) const;
  void Place(engine::GameObject& screen);
  void ReleaseScreen();
  void GoToScene(const std::string& scene);
  void SetCatchInput(bool catchInput);
  void SetScreenOpacity(float opacity);
  void SetCanvasEnabled(bool enabled);
  void ShowLoadingIcon(bool shown);

  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::CanvasGroup> screenCanvasGroup;
  engine::Ref<engine::GameObject> rt;
  engine::LoadHandle<engine::GameObject> asyncOperationHandle;
  std::optional<engine::SequenceHandle> fadeRoutine_;
  float screenOpacity_ = 1.0f;
  bool catchesInput_ = true;
  bool canvasEnabled_ = true;
  bool logoSkipped_ = false;
};

}  // namespace game
