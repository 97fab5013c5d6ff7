/*
 * Runs the play clock, the popups and the recording of a win for a puzzle screen. Initialize
 * colours and fills the captions, then starts two independent waits: one lets the player interact,
 * the other holds the clock until the board is uncovered. The clock feeds secondsPlayed, from
 * which a win's stars are worked out before the win popup shows them one by one. Timed steps are
 * sequences that look their objects up again after a wait. A restart in place needs OnResetValues
 * before OnRestart.
 */
#include "game/ui/ui_base.h"

#include <algorithm>
#include <random>

#include "engine/render/lighting_settings.h"
#include "engine/scene/world.h"

#include "game/audio/audio_manager.h"
#include "game/audio/stars_audio.h"
#include "game/flow/loading_screen.h"
#include "game/flow/transition_game.h"
#include "game/puzzle/brackenfold.h"
#include "game/state/difficulties.h"
#include "game/state/game_manager.h"
#include "game/state/languages.h"
#include "game/state/translations.h"
#include "game/ui/level_result.h"

namespace game {
namespace {

// A missing controller, transition or loading screen counts as no obstacle, so a scene without
// them starts its clock at once.
bool BoardReadyAndUncovered() {
  const Brackenfold* controller = Brackenfold::current.Get();
  if (controller && !controller->isReady) return false;
  const TransitionGame* story = TransitionGame::current.Get();
  if (story && story->IsFading()) return false;
  const LoadingScreen* loading = LoadingScreen::current.Get();
  return !loading || (!loading->isShowing && !loading->IsFading());
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* found = object.Get()) found->SetActive(shown);
}

}  // namespace

engine::Color UIBase::DifficultyColor(int difficulty) {
  return ClampedDifficulty(difficulty).color;
}

std::string UIBase::WellDoneTitle(int language, int variant) {
  const auto& titles = LanguageOrFallback(language).wellDone;
  return titles[static_cast<std::size_t>(std::clamp(variant, 0, kTitleVariants - 1))];
}

std::string UIBase::CompletionLine() {
  // Levels count from 0: with 60 in total, level 59 gives 59 + 1 >= 60 and so the finishing line,
  // whatever the difficulty.
  if (GameManager::level + 1 >= GameManager::totalLevels)
    return Translations::GetStringValue("You finished the game!");
  // The sentence is translated in two halves, so that each language can put its own words before
  // the caption and after the number.
  return Translations::GetStringValue("You completed 1") + " " +
         DifficultyCaption(GameManager::difficulty) + " " +
         std::to_string(GameManager::GetConvertedLevelNumber()) + " " +
         Translations::GetStringValue("You completed 2");
}

void UIBase::Initialize() {
  ApplyDifficulty();
  RefreshSoundIcons();
  ShowTexts();
  StartTimer();
  StartSequence(SetInteractDelayed(false));
}

void UIBase::ApplyDifficulty() {
  const int difficulty = GameManager::difficulty;
  const engine::Color color = DifficultyColor(difficulty);
  const engine::Color ink = ClampedDifficulty(difficulty).captionInk;
  for (const auto& text : difficultyTxts) {
    if (text) text->SetColor(color);
  }
  for (const auto& image : difficultyImgs) {
    if (image) image->SetColor(color);
  }
  for (const auto& text : difficultyInkTxts) {
    if (text) text->SetColor(ink);
  }
  // The shown pips sit centred under the caption, kPipSpacing apart, in its ink.
  const int shown = std::min(difficulty + 1, static_cast<int>(difficultyPips.size()));
  // Difficulty 2 with five pips shows three, at (0 - 1) * 40 = -40, 0 and 40; an even count
  // straddles the middle, four giving -60, -20, 20 and 60. Only x is set, so the height from the
  // scene stays.
  for (std::size_t i = 0; i < difficultyPips.size(); ++i) {
    const int index = static_cast<int>(i);
    SetShown(difficultyPips[i], index < shown);
    engine::GameObject* pip = difficultyPips[i].Get();
    if (!pip) continue;
    if (auto* dot = pip->GetComponent<engine::Image>()) dot->SetColor(ink);
    auto* rect = pip->GetComponent<engine::RectTransform>();
    if (!rect) continue;
    const float x =
        (static_cast<float>(index) - static_cast<float>(shown - 1) / 2.0f) * kPipSpacing;
    rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
  }
}

// Called from Initialize alone, so the clock setting is read once per screen. Hiding the parts
// does not stop the timer, which goes on writing its text.
void UIBase::ShowTexts() {
  if (engine::TextWidget* caption = txtDifficulty.Get())
    caption->SetText(DifficultyCaption(GameManager::difficulty));
  if (engine::TextWidget* number = txtLevel.Get())
    number->SetText(std::to_string(GameManager::GetConvertedLevelNumber()));
  if (engine::TextWidget* timer = txtTimer.Get()) timer->SetText(PlayTimeText(secondsPlayed));
  const bool clockShown = !GameManager::HideClock();
  for (const auto& part : clockParts) SetShown(part, clockShown);
}

void UIBase::RefreshSoundIcons() {
  const float sound = GameManager::SoundVolume();
  const float music = GameManager::MusicVolume();
  SetShown(icnSoundOn, sound > 0.0f);
  SetShown(icnSoundOff, sound < 0.1f);
  SetShown(icnMusicOn, music > 0.0f);
  SetShown(icnMusicOff, music < 0.1f);
}

engine::Sequence UIBase::SetInteractDelayed(bool halfASecond) {
  // One await for both lengths: clang 14 (the browser build's) cannot split a
  // coroutine that awaits in both arms of an if.
  co_await (halfASecond ? GameManager::waitFor500Ms : GameManager::waitFor1s);
  canInteract = true;
}

// Keeps the handle for StopTimer. It does not end an earlier timer, so StopTimer has to come
// first, or two would add to secondsPlayed with only the later one within reach.
void UIBase::StartTimer() { timerRoutine_ = StartSequence(Timer()); }

// May be called with no timer under way. The flag is cleared here because a stopped sequence does
// not get to clear it itself.
void UIBase::StopTimer() {
  if (timerRoutine_.IsSet()) StopSequence(timerRoutine_);
  timerRoutine_ = {};
  timerCounting_ = false;
}

bool UIBase::IsTimerRunning() const { return timerCounting_; }

engine::Sequence UIBase::Timer() {
  // Stars come from time alone: the clock waits for the board and for the
  // loading cover to be gone, so that loading costs the child nothing.
  co_await engine::WaitUntil{BoardReadyAndUncovered};
  timerCounting_ = true;
  // A second of grace: the loop waits another before it counts, so secondsPlayed becomes 1 two
  // seconds after the board is uncovered. IsTimerRunning is already true by then.
  co_await GameManager::waitFor1s;
  for (;;) {
    co_await GameManager::waitFor1s;
    // Looked at only when a second ends: that whole second is dropped if the settings popup is
    // open at that moment, and counted otherwise.
    if (isShowingSettingsPopup) continue;
    ++secondsPlayed;
    if (engine::TextWidget* timer = txtTimer.Get()) timer->SetText(PlayTimeText(secondsPlayed));
  }
}

std::string UIBase::KeyboardInstruction(int language) {
  // These texts are the board game's own, not the translation tables'.
  switch (static_cast<engine::SystemLanguage>(language)) {
    case engine::SystemLanguage::Dutch:
      return "Gebruik de pijltjestoetsen op je toetsenbord\nom de kat naar het schaap te bewegen.";
    case engine::SystemLanguage::French:
      return "Utilisez les touches fléchées de votre clavier\npour déplacer le chat "
             "vers le mouton.";
    default:
      return "Use the arrow keys on your keyboard\nto move the cat towards the sheep.";
  }
}

void UIBase::OnUndefinedInputType() {
  if (engine::TextWidget* text = txtUndefinedInputType.Get())
    text->SetText(KeyboardInstruction(GameManager::Language()));
}

// Leaves the timer stopped at zero; OnRestart starts it again.
void UIBase::OnResetValues() {
  starsWon = 0;
  secondsPlayed = 0;
  amountOfMoves = 0;
  StopTimer();
  if (engine::TextWidget* timer = txtTimer.Get()) timer->SetText(PlayTimeText(0));
}

void UIBase::ClearConfetti() {
  for (const auto& ref : confetti) {
    if (engine::ParticleEffect* effect = ref.Get()) {
      effect->Stop();
      effect->Clear();
    }
  }
}

void UIBase::OnRestart() {
  StartTimer();
  StartSequence(SetInteractDelayed(true));
}

void UIBase::OnMove() { ++amountOfMoves; }

// Opening it holds back the win popup through canInteract and the clock through
// isShowingSettingsPopup. Both are released as soon as it is told to close, before the fade has
// ended.
void UIBase::OnHandleSettingsPopup(bool show) {
  ShowPopup(settingsPopup.Get(), show, settingsFade_);
  isShowingSettingsPopup = show;
  canInteract = !show;
}

void UIBase::OnHandleSound() {
  // A switch, not a slider: 0.4 goes to 0 and the next press gives 1, not 0.4 again. The volume is
  // stored before the audio manager is told to handle it.
  GameManager::SetSoundVolume(GameManager::SoundVolume() > 0.0f ? 0.0f : 1.0f);
  if (AudioManager* audio = AudioManager::current.Get()) {
    audio->HandleSoundVolume();
    audio->PlayButtonSound();
  }
  RefreshSoundIcons();
}

void UIBase::OnHandleMusic() {
  GameManager::SetMusicVolume(GameManager::MusicVolume() > 0.0f ? 0.0f : 1.0f);
  if (AudioManager* audio = AudioManager::current.Get()) {
    audio->HandleMusicVolume();
    audio->PlayButtonSound();
  }
  RefreshSoundIcons();
}

void UIBase::OnShowWinPopup() {
  if (!canInteract) return;
  // Cleared before the sequence starts, so a second call during the popup returns above and the
  // win is not recorded twice.
  canInteract = false;
  StartSequence(ShowWinPopupDelayed());
}

// The stars are worked out for every win, but recorded only when results are kept and a save slot
// is chosen (a negative slot is none). Otherwise starsBefore stays 0 and no earlier stars show.
// The file is saved only if the record changed.
void UIBase::SavePlayerResult() {
  const int level = GameManager::level;
  starsWon = StarsForWin(level, GameManager::difficulty, secondsPlayed);
  int starsBefore = 0;
  if (GameManager::recordsResults && GameManager::CurrentSaveSlot() >= 0) {
    const LevelRecord record = RecordWin(level, starsWon, secondsPlayed, amountOfMoves);
    starsBefore = record.starsBefore;
    if (record.changed) GameManager::SaveGame();
  }
  for (std::size_t i = 0; i < starsWonPreviously.size(); ++i)
    SetShown(starsWonPreviously[i], static_cast<int>(i) < starsBefore);
}

engine::Sequence UIBase::ShowWinPopupDelayed() {
  SavePlayerResult();
  if (GameManager::recordsResults && GameManager::CurrentSaveSlot() >= 0)
    GameManager::AddToLevelsPlayed();
  // Drawn from the run's progress rather than the clock, so that a scripted run
  // shows the same title every time (in the browser build too) while a child's
  // wins still vary.
  const int slot = GameManager::CurrentSaveSlot();
  // The win was added to the levels played just above, so replaying a level in a slot changes the
  // seed. Level 2 with 5 played gives 1 + 122 + 5 = 128.
  std::minstd_rand pick{static_cast<std::uint32_t>(
      1 + GameManager::level * 61 + (slot >= 0 ? GameManager::GetLevelsPlayed(slot) : 0))};
  // Taken by hand: the standard distributions differ between the native and the
  // browser libraries.
  const int variant = static_cast<int>(pick() % kTitleVariants);
  if (engine::TextWidget* title = congratzTitle.Get())
    title->SetText(WellDoneTitle(GameManager::Language(), variant));
  if (engine::TextWidget* time = txtTimePopup.Get()) time->SetText(PlayTimeText(secondsPlayed));
  if (engine::TextWidget* moves = txtMovesPopup.Get())
    moves->SetText(std::to_string(amountOfMoves));
  if (engine::TextWidget* completed = txtCompleted.Get()) completed->SetText(CompletionLine());
  // Stars start hidden and at no size, before the popup appears, so that those of an earlier win
  // are not seen; PopStar brings back the ones won.
  for (const auto& star : stars) {
    if (engine::RectTransform* rect = star.Get()) {
      rect->GetTransform().SetLocalScale(engine::Vector3::Zero());
      rect->Owner().SetActive(false);
    }
  }
  isShowingWinPopup = true;
  ShowPopup(winPopup.Get(), true, winFade_);
  // Longer than the popup's fade of 0.25 seconds, so the confetti starts over a popup fully shown.
  co_await GameManager::waitFor500Ms;

  if (!GameManager::CalmMotion()) {
    for (const auto& effect : confetti) {
      if (effect) effect->Play();
    }
  }
  engine::LightingSettings::Of(GetWorld()).ambientColor = kWinAmbientColor;
  co_await GameManager::waitFor500Ms;

  for (int i = 0; i < starsWon && i < kStarCount; ++i) {
    if (StarsAudio* audio = starsAudio.Get())
      audio->PlayStarSound(kStarSounds[static_cast<std::size_t>(i)]);
    // Waits for the star to finish, so chimes and stars follow one another instead of starting
    // together.
    co_await PopStar(stars[static_cast<std::size_t>(i)]);
  }
}

engine::Sequence UIBase::PopStar(engine::Ref<engine::RectTransform> star) {
  if (engine::RectTransform* rect = star.Get()) rect->Owner().SetActive(true);
  const bool calm = GameManager::CalmMotion();
  const double start = GetWorld().Clock().Time();
  // The star is looked up afresh each frame, as it may be gone after a wait. With calm motion the
  // loop still lasts its 0.3 seconds, which keeps the chimes apart.
  for (;;) {
    engine::RectTransform* rect = star.Get();
    if (!rect) co_return;
    const float t =
        std::min(1.0f, static_cast<float>((GetWorld().Clock().Time() - start) / kStarPopSeconds));
    // Grows past its size and settles back, as a pop; calm, it is there at once.
    const float pop = t < 0.7f ? 1.2f * t / 0.7f : 1.2f - 0.2f * (t - 0.7f) / 0.3f;
    const float scale = calm ? 1.0f : pop;
    rect->GetTransform().SetLocalScale({scale, scale, 1.0f});
    if (t >= 1.0f) co_return;
    co_await engine::NextFrame{};
  }
}

void UIBase::ShowPopup(engine::CanvasGroup* group, bool show, engine::SequenceHandle& fade) {
  if (!group) return;
  // Input changes at once, ahead of the fade, so a popup on its way out no longer answers.
  group->SetInteractable(show);
  group->SetBlocksInput(show);
  // Two fades on one group would both write its alpha every frame and pull it opposite ways.
  if (fade.IsSet()) StopSequence(fade);
  fade = StartSequence(FadePopup(*group, show));
}

engine::Sequence UIBase::FadePopup(engine::Ref<engine::CanvasGroup> group, bool show) {
  const double start = GetWorld().Clock().Time();
  // Starts from the present alpha, so a popup turned round midway does not jump. Hidden at 0.6, it
  // is at 0.3 halfway through, with a scale of 0.92 + 0.08 * 0.3 = 0.944.
  const float from = group ? group->Alpha() : 0.0f;
  const float to = show ? 1.0f : 0.0f;
  const bool calm = GameManager::CalmMotion();
  for (;;) {
    engine::CanvasGroup* shown = group.Get();
    if (!shown) co_return;
    const float t =
        std::min(1.0f, static_cast<float>((GetWorld().Clock().Time() - start) / kPopupSeconds));
    shown->SetAlpha(from + (to - from) * t);
    const float scale = calm ? 1.0f : 0.92f + 0.08f * shown->Alpha();
    shown->GetTransform().SetLocalScale({scale, scale, 1.0f});
    if (t >= 1.0f) co_return;
    co_await engine::NextFrame{};
  }
}

engine::Sequence UIBase::HideWinPopupGroup() {
  isShowingWinPopup = false;
  ShowPopup(winPopup.Get(), false, winFade_);
  // Lets the fade finish before the confetti stops. The flag was cleared at the start, so
  // isShowingWinPopup is already false while the popup fades.
  co_await GameManager::waitFor500Ms;
  for (const auto& effect : confetti) {
    if (effect) effect->Stop();
  }
}

}  // namespace game
