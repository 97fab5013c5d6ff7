#pragma once
// The base of the interface over a running puzzle: the difficulty and level
// captions, the play timer, the move counter, the settings popup with its sound
// and music switches, and the win popup with its stars, time, moves, completion
// line, confetti and well-done title. Calm motion (a grown-ups' setting) keeps
// the confetti away and sets the stars down without their pop. It owns the star rule's use and
// records a won level in the current save slot. The puzzle screen's GameUI derives from it.
//
// The popups move by timed sequences on their canvas groups (a fade and a small
// grow; with calm motion only the fade), and a hidden popup is a clear group that neither blocks
// nor answers, so that its pictures are streamed in with the scene rather than when first shown.

#include <array>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/sequence.h"
#include "engine/render/particle_effect.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_widget.h"

#include "game/audio/sound_keys.h"
#include "game/state/languages.h"

namespace game {

class StarsAudio;

class UIBase : public engine::Component {
 public:
  static constexpr int kStarCount = 3;
  // The chime of each star, first to third.
  static constexpr std::array<SoundKey, kStarCount> kStarSounds{sounds::kStar1, sounds::kStar2,
                                                                sounds::kStar3};
  static constexpr int kTitleVariants = static_cast<int>(kWellDoneVariants);
  static constexpr float kPopupSeconds = 0.25f;
  static constexpr float kStarPopSeconds = 0.3f;
  static constexpr float kPipSpacing = 40.0f;
  // The scene's ambient light from the win popup on, for the rest of the scene.
  static constexpr engine::Color kWinAmbientColor{0.2168031f, 0.3710969f, 0.5283019f, 1.0f};

  // The colour of a difficulty (0 Starter to 4 Wizard; others are clamped).
  [[nodiscard]] static engine::Color DifficultyColor(int difficulty);
  // The well-done title's variant in the language (a platform language number);
  // the fallback language's for a language without its own.
  [[nodiscard]] static std::string WellDoneTitle(int language, int variant);
  // The win popup's completion line for the level in play, translated.
  [[nodiscard]] static std::string CompletionLine();
  // The cat-and-sheep board's keyboard instruction in the language (a platform
  // language number): its own text in Dutch and French, English in any other.
  [[nodiscard]] static std::string KeyboardInstruction(int language);

  // Set by the scene builder.
  std::vector<engine::Ref<engine::TextWidget>> difficultyTxts;
  std::vector<engine::Ref<engine::Image>> difficultyImgs;
  // Texts drawn on the difficulty's colour, in the ink that reads on it.
  std::vector<engine::Ref<engine::TextWidget>> difficultyInkTxts;
  // One pip per difficulty step, so the difficulty reads without its colour; an
  // image in the difficulty's ink.
  std::vector<engine::Ref<engine::GameObject>> difficultyPips;
  std::array<engine::Ref<engine::GameObject>, kStarCount> starsWonPreviously;
  std::array<engine::Ref<engine::RectTransform>, kStarCount> stars;
  engine::Ref<engine::GameObject> icnSoundOn, icnSoundOff, icnMusicOn, icnMusicOff;
  std::vector<engine::Ref<engine::ParticleEffect>> confetti;
  // What shows the time (the clock in the bar, the win card's time and its label),
  // hidden while the grown-ups hide the clock; the stars still follow the time.
  std::vector<engine::Ref<engine::GameObject>> clockParts;
  engine::Ref<engine::CanvasGroup> winPopup;
  engine::Ref<engine::CanvasGroup> settingsPopup;
  engine::Ref<engine::GameObject> buttonPause, buttonRestart, buttonHint;
  engine::Ref<engine::TextWidget> txtDifficulty, txtLevel, txtTimer, txtCompleted, txtTimePopup,
      txtMovesPopup, congratzTitle;
  // Where the keyboard instruction goes; the board input's undefined-input event
  // may be bound to OnUndefinedInputType.
  engine::Ref<engine::TextWidget> txtUndefinedInputType;
  engine::Ref<StarsAudio> starsAudio;

  bool canInteract = false;
  bool isShowingSettingsPopup = false;
  bool isInTransition = false;
  bool isShowingWinPopup = false;
  int amountOfMoves = 0;
  int starsWon = 0;
  int secondsPlayed = 0;

  void OnResetValues();
  // Stops the win's confetti and takes away what is still in the air, so none
  // drifts over a board built in place.
  void ClearConfetti();
  void OnRestart();
  void OnMove();
  void OnHandleSettingsPopup(bool show);
  void OnHandleSound();
  void OnHandleMusic();
  void OnShowWinPopup();
  // Writes the keyboard instruction for the current language into txtUndefinedInputType.
  void OnUndefinedInputType();
  // The timer's wait for the board and the uncovered screen is over.
  [[nodiscard]] bool IsTimerRunning() const;

 protected:
  // Once, at the end of the scene's first frame.
  void Initialize();
  void StopTimer();
  // Shows or hides a popup's group over kPopupSeconds; `fade` names its fade, so a
  // new one takes over from the one under way.
  void ShowPopup(engine::CanvasGroup* group, bool show, engine::SequenceHandle& fade);
  engine::Sequence HideWinPopupGroup();

 private:
  engine::Sequence SetInteractDelayed(bool halfASecond);
  engine::Sequence Timer();
  engine::Sequence ShowWinPopupDelayed();
  engine::Sequence FadePopup(engine::Ref<engine::CanvasGroup> group, bool show);
  engine::Sequence PopStar(engine::Ref<engine::RectTransform> star);
  void SavePlayerResult();
  void ApplyDifficulty();
  void RefreshSoundIcons();
  void ShowTexts();
  void StartTimer();

  engine::SequenceHandle timerRoutine_;
  engine::SequenceHandle settingsFade_;
  engine::SequenceHandle winFade_;
  bool timerCounting_ = false;
};

}  // namespace game
