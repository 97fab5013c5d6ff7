/*
 * Turns button taps and the board controller's events into popups, sounds and changes of level or
 * scene. OnStart wires both up once and leaves the delayed start-up work to two sequences.
 * isInTransition is the lock shared by the ways out: GoToMenu, RestartLevel and NextLevel ignore
 * taps while it is set and set it before they act, and here only the in-place change of level
 * clears it. A win comes in through RemoveGameButtons and ShowWinPopup, and NextLevel then chooses
 * between a rebuilt board and the story.
 */
#include "game/ui/game_ui.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"

#include "game/audio/audio_manager.h"
#include "game/audio/game_audio.h"
#include "game/flow/loading_screen.h"
#include "game/flow/transition_game.h"
#include "game/puzzle/brackenfold.h"
#include "game/state/game_manager.h"
#include "game/ui/shuffle_board.h"

namespace game {
namespace {

void PlayButtonSound() {
  if (AudioManager* audio = AudioManager::current.Get()) audio->PlayButtonSound();
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* found = object.Get()) found->SetActive(shown);
}

}  // namespace

void GameUI::OnCreate() {
  current = *this;
  InteractionGate::SetCurrent(*this);
}

void GameUI::OnDestroy() {
  // Another GameUI may have registered itself since; its gate must stay.
  if (InteractionGate::Current() == this) InteractionGate::ClearCurrent();
}

void GameUI::OnStart() {
  ConnectButtons();
  // There is no second try: without a controller at this point, the win and move events stay
  // unconnected for as long as this object lives.
  if (Brackenfold* controller = Brackenfold::current.Get()) ConnectController(*controller);
  StartSequence(SetCanUseButtonsDelayed());
  StartSequence(DelayedStart());
}

void GameUI::ConnectButtons() {
  const auto connect = [this](const engine::Ref<engine::Button>& button, auto handler) {
    if (engine::Button* found = button.Get())
      connections_.push_back(found->onClick.Subscribe(handler));
  };
  connect(pauseButton, [this] { HandleSettingsPopup(true); });
  connect(closeButton, [this] { HandleSettingsPopup(false); });
  connect(soundButton, [this] { HandleSound(); });
  connect(musicButton, [this] { HandleMusic(); });
  connect(restartButton, [this] { RestartLevel(); });
  connect(nextLevelButton, [this] { NextLevel(); });
  for (const auto& menu : menuButtons) connect(menu, [this] { GoToMenu(); });
}

void GameUI::ConnectController(Brackenfold& controller) {
  connections_.push_back(
      controller.removeGameButtonsEvent.Subscribe([this] { RemoveGameButtons(true); }));
  connections_.push_back(controller.gameWinEvent.Subscribe([this] { ShowWinPopup(); }));
  connections_.push_back(controller.moveEvent.Subscribe([this] { Move(); }));
}

engine::Sequence GameUI::SetCanUseButtonsDelayed() {
  co_await GameManager::waitFor1s;
  canUseButtons = true;
}

engine::Sequence GameUI::DelayedStart() {
  co_await engine::EndOfFrame{};
  Initialize();
  if (GameAudio* audio = GameAudio::current.Get()) audio->HandleBackgroundSound();
}

void GameUI::HandleSettingsPopup(bool show) {
  // One test covers both directions: show true needs canInteract true, show false needs it false.
  // A refused tap makes no sound either.
  if (show != canInteract) return;
  OnHandleSettingsPopup(show);
  // The keys start on the way back to the game.
  if (engine::Button* close = closeButton.Get(); show && close)
    engine::EventSystem::Of(GetWorld()).SetSelected(close);
  PlayButtonSound();
}

void GameUI::HandleSound() { OnHandleSound(); }
void GameUI::HandleMusic() { OnHandleMusic(); }
void GameUI::Move() { OnMove(); }
void GameUI::UndefinedInputType() { OnUndefinedInputType(); }

void GameUI::ShowWinPopup() {
  // level counts from zero: with 90 levels, level 89 gives 90 >= 90 and is the last, so the
  // end-of-game buttons take the place of the usual ones.
  const bool lastLevel = GameManager::level + 1 >= GameManager::totalLevels;
  SetShown(endOfGameButtons, lastLevel);
  SetShown(buttons, !lastLevel);
  if (!lastLevel) {
    if (engine::Button* next = nextLevelButton.Get())
      engine::EventSystem::Of(GetWorld()).SetSelected(next);
  }
  OnShowWinPopup();
}

void GameUI::RemoveGameButtons(bool playerHasWon) {
  StopTimer();
  SetShown(buttonPause, false);
  SetShown(buttonRestart, false);
  SetShown(buttonHint, false);
  if (GameAudio* audio = GameAudio::current.Get()) {
    if (playerHasWon) {
      audio->PlayVictorySound();
    } else {
      audio->PlayLoseSound();
    }
  }
}

void GameUI::GoToMenu() {
  if (isInTransition) return;
  isInTransition = true;
  LoadScene(kMenuScene);
  PlayButtonSound();
}

void GameUI::RestartLevel() {
  // canUseButtons turns true only after the wait in SetCanUseButtonsDelayed, so a restart is
  // refused just after the screen starts.
  if (isInTransition || !canUseButtons) return;
  isInTransition = true;
  LoadScene(GameManager::gameId);
  PlayButtonSound();
}

void GameUI::LoadScene(const std::string& scene) {
  if (GameAudio* audio = GameAudio::current.Get()) audio->HandleBackgroundSound();
  if (LoadingScreen* loading = LoadingScreen::current.Get()) {
    loading->Show(kLoadingPicture, scene);
  } else {
    engine::Log::Warning("No loading screen to leave the puzzle through; going to " + scene +
                         " at once.");
    GetWorld().LoadScene(scene);
  }
}

void GameUI::NextLevel() {
  if (isInTransition) return;
  isInTransition = true;
  // Read before level is raised, because the test below is about the level just won. With 30
  // levels to a difficulty, number 29 leaves a remainder and goes on in place; 30 leaves none and
  // leads to the story.
  const int number = GameManager::GetConvertedLevelNumber();
  ++GameManager::level;
  if (number % GameManager::LevelsPerDifficulty() != 0) {
    StartSequence(NextLevelInPlace());
  } else {
    // Worked out from the level already raised, so it is the difficulty of the level to come.
    GameManager::difficulty = GameManager::GetDifficultyFromLevel();
    StartStoryTransition();
  }
  PlayButtonSound();
}

engine::Sequence GameUI::NextLevelInPlace() {
  // The popup hides while the board is rebuilt; the next tap counts once both are done.
  const engine::SequenceHandle hide = StartSequence(HideWinPopup());
  engine::SequenceHandle shuffle;
  if (ShuffleBoard* board = ShuffleBoard::current.Get()) {
    shuffle = StartSequence(board->Shuffle(*this));
  } else {
    engine::Log::Error("The puzzle scene has no board shuffle; the next level cannot be built.");
  }
  co_await hide;
  // Without a board shuffle the handle stays unset and is not awaited; the lock is still released
  // below.
  if (shuffle.IsSet()) co_await shuffle;
  isInTransition = false;
}

engine::Sequence GameUI::HideWinPopup() {
  co_await HideWinPopupGroup();
  // The three that RemoveGameButtons hid at the win. The number set below is the new level's,
  // since NextLevel has already raised it.
  SetShown(buttonPause, true);
  SetShown(buttonRestart, true);
  SetShown(buttonHint, true);
  if (txtLevel) txtLevel->SetText(std::to_string(GameManager::GetConvertedLevelNumber()));
}

void GameUI::StartStoryTransition() {
  if (TransitionGame* story = TransitionGame::current.Get()) {
    // The story asks for the next difficulty's music itself, by the level it leads to.
    if (GameAudio* audio = GameAudio::current.Get()) audio->HandleBackgroundSound();
    story->FadeIn(0, false, true);
    return;
  }
  engine::Log::Warning("No story transition; the next difficulty comes behind the loading screen.");
  // The story would have asked for the next difficulty's music; without it the request is made
  // here.
  if (AudioManager* audio = AudioManager::current.Get()) audio->PlayMusicBrackenfold(true);
  LoadScene(GameManager::gameId);
}

}  // namespace game
