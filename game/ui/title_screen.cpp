#include "game/ui/title_screen.h"

#include "engine/platform/system_language.h"

#include "game/audio/audio_manager.h"
#include "game/flow/scene_cover.h"
#include "game/state/game_manager.h"

namespace game {

void TitleScreen::OnCreate() { current = *this; }

std::size_t TitleScreen::FooterIndex(int language) {
  using engine::SystemLanguage;
  switch (static_cast<SystemLanguage>(language)) {
    case SystemLanguage::Dutch:
      return 1;
    case SystemLanguage::French:
      return 2;
    case SystemLanguage::German:
      return 3;
    case SystemLanguage::Spanish:
      return 4;
    default:
      return 0;
  }
}

void TitleScreen::OnStart() {
  if (playButton) playConnection_ = playButton->onClick.Subscribe([this] { Play(); });
  ShowFooter(FooterIndex(GameManager::Language()));
  HideSceneCover();
  if (AudioManager* audio = AudioManager::current.Get()) audio->PlayMusicMenu();
  StartSequence(SetCanInteractDelayed());
}

engine::Sequence TitleScreen::SetCanInteractDelayed() {
  co_await GameManager::waitFor1s;
  canInteract = true;
}

void TitleScreen::ShowFooter(std::size_t index) {
  for (std::size_t i = 0; i < footers.size(); ++i) {
    if (engine::GameObject* footer = footers[i].Get()) footer->SetActive(i == index);
  }
}

void TitleScreen::Play() {
  if (isBusy || !canInteract) return;
  isBusy = true;
  if (GameManager::CurrentSaveSlot() < 0) GameManager::SetCurrentSaveSlot(0);
  GameManager::level = 0;
  GameManager::difficulty = GameManager::GetDifficultyFromLevel();
  if (AudioManager* audio = AudioManager::current.Get()) {
    audio->PlayButtonSound();
    audio->PlayMusicBrackenfold(true);
  }
  GoToGameLevel(GameManager::level);
}

}  // namespace game
