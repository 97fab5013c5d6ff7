/*
 * Boots the game afresh for each test and drives it frame by frame to a wanted state. The
 * constructor sets the data path and the locale and clears the game's static state before it loads
 * the first scene; the destructor clears that state again and puts the locale back.
 */
#include "tests/support/boot_fixture.h"

#include <cstdlib>

#include "engine/platform/paths.h"

#include "game/flow/loading_screen.h"
#include "game/puzzle/brackenfold.h"
#include "game/scenes/scene_catalog.h"
#include "game/state/game_manager.h"
#include "game/state/translations.h"
#include "game/ui/game_ui.h"

namespace testing_support {
namespace {

// This state is static and outlives a single world, so what one test leaves would otherwise reach
// the next.
void ForgetRunState() {
  game::GameManager::UnloadGame();
  game::GameManager::ResetRunState();
  game::Translations::Reset();
}

}  // namespace

BootFixture::BootFixture(const char* deviceLocale) {
  engine::Paths::SetPersistentDataPath(data_.Path());
  // Copied, since the setenv below may invalidate the pointer; left empty when the variable was
  // unset.
  if (const char* locale = std::getenv("LC_ALL")) previousLocale_ = locale;
  ::setenv("LC_ALL", deviceLocale, 1);
  ForgetRunState();
  game::RegisterScenes(world());
  world().LoadScene(game::kFirstScene);
  world().CompletePendingLoads();
}

BootFixture::~BootFixture() {
  ForgetRunState();
  if (previousLocale_) {
    ::setenv("LC_ALL", previousLocale_->c_str(), 1);
  } else {
    ::unsetenv("LC_ALL");
  }
}

double BootFixture::StepUntilScene(const std::string& name, int maxFrames) {
  StepUntil([&] { return world().ActiveSceneName() == name; }, maxFrames);
  return Time();
}

void BootFixture::StepUntilTheLogoIsGone() {
  StepUntil([] {
    const game::LoadingScreen* loading = game::LoadingScreen::current.Get();
    return loading && !loading->isShowing && !loading->IsFading();
  });
}

bool BootFixture::PuzzlePlayable() {
  const game::LoadingScreen* loading = game::LoadingScreen::current.Get();
  return loading && game::Brackenfold::current && game::Brackenfold::current->isReady &&
         !loading->isShowing && !loading->IsFading() && game::GameUI::current &&
         game::GameUI::current->canInteract;
}

game::GameUI& BootFixture::OpenLevelFromTitle(int level, const std::function<void()>& beforeStart) {
  StepUntilScene("Titlescreen");
  game::GameManager::SetCurrentSaveSlot(0);
  if (beforeStart) beforeStart();
  // Set after `beforeStart`, so these two overwrite whatever it put there; the difficulty is
  // derived from the level and must follow it.
  game::GameManager::level = level;
  game::GameManager::difficulty = game::GameManager::GetDifficultyFromLevel();
  game::LoadingScreen::current->Show(0, game::GameManager::gameId);
  StepUntilScene(game::GameManager::gameId);
  StepUntil(PuzzlePlayable);
  return *game::GameUI::current;
}

}  // namespace testing_support
