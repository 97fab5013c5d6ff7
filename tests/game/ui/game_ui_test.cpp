// The puzzle's interface inside the whole game: its scene changes, the end of a
// difficulty and the win sequence's guards.

#include "game/ui/game_ui.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/ui/button.h"

#include "game/audio/audio_manager.h"
#include "game/flow/loading_screen.h"
#include "game/flow/transition_game.h"
#include "game/puzzle/brackenfold.h"
#include "game/puzzle/interaction_gate.h"
#include "game/state/game_manager.h"
#include "game/ui/custom_cursor.h"
#include "tests/support/boot_fixture.h"
#include "tests/support/finger_tap.h"

namespace {

using game::GameManager;
using game::GameUI;

class GameUITest : public testing_support::BootFixture {
 protected:
  // Opens global level `level` from the title, as the title's Play does, with slot 0.
  GameUI& OpenLevel(int level) { return OpenLevelFromTitle(level); }
  void StepUntilReady() { StepUntil(PuzzlePlayable); }
};

TEST_F(GameUITest, TheMenuLeadsThroughTheLoadingScreenToTheTitleScene) {
  GameUI& ui = OpenLevel(0);
  // The interface itself is the current interaction gate while its level is open, which is what
  // the null check after the scene change relies on.
  EXPECT_EQ(game::InteractionGate::Current(), &ui);
  Tap("GameUI/Top/Pause");
  EXPECT_TRUE(ui.isShowingSettingsPopup);
  // The popup's flag is set before its button can necessarily be reached, so the tap waits until a
  // finger would land on it.
  StepUntil([&] { return testing_support::CanTap(world(), "GameUI/Settings/Panel/Menu"); });
  Tap("GameUI/Settings/Panel/Menu");
  EXPECT_TRUE(game::LoadingScreen::current->isShowing);
  StepUntilScene("Titlescreen");
  EXPECT_EQ(game::InteractionGate::Current(), nullptr) << "the gate goes with the interface";
}

TEST_F(GameUITest, EveryButtonOfTheInterfaceAndTheStorysSkipButNotItsCatcherCarriesTheHand) {
  GameUI& ui = OpenLevel(0);
  std::vector<engine::Button*> buttons;
  ui.Owner().CollectComponentsInChildren(buttons, /*includeInactive=*/true);
  // Inactive buttons are collected too, so those of closed popups count. The least number keeps an
  // empty list from passing the loop.
  ASSERT_GE(buttons.size(), 8u);
  for (const engine::Button* button : buttons)
    EXPECT_NE(button->GetComponent<game::CustomCursor>(), nullptr) << button->Owner().Name();
  const game::TransitionGame& story = *game::TransitionGame::current;
  EXPECT_NE(story.skipButton->GetComponent<game::CustomCursor>(), nullptr);
  EXPECT_EQ(story.skipCatcher->GetComponent<game::CustomCursor>(), nullptr)
      << "the whole screen under the story is no button to aim at";
}

TEST_F(GameUITest,
       RestartIsRefusedInTheFirstSecondAndAfterItPlaysTheLevelAgainThroughTheLoadingScreen) {
  // The level is opened by hand and the wait ends when its scene arrives, not when the puzzle is
  // playable, so that the first RestartLevel falls within the refused first second.
  StepUntilScene("Titlescreen");
  GameManager::level = 0;
  game::LoadingScreen::current->Show(0, GameManager::gameId);
  StepUntilScene(GameManager::gameId);
  GameUI& ui = *GameUI::current;
  ui.RestartLevel();
  EXPECT_FALSE(ui.isInTransition);
  StepUntilReady();
  ui.RestartLevel();
  EXPECT_TRUE(ui.isInTransition);
  EXPECT_TRUE(game::LoadingScreen::current->isShowing) << "the level is left behind a cover";
  // The restart builds another interface, told from the old one by its id. The wait allows for a
  // moment with none, and ui must not be used once it is over.
  const engine::RefId first = ui.Id();
  StepUntil([&] { return GameUI::current && GameUI::current->Id() != first; });
  StepUntilReady();
  EXPECT_EQ(GameManager::level, 0) << "the same level again";
}

// Both calls come before a frame is stepped, so the second meets a win sequence that has only just
// begun. The popup's time is 00:00 because no full second has been played.
TEST_F(GameUITest, AWinIsShownAndCountedOnceHoweverOftenItIsAnnounced) {
  GameUI& ui = OpenLevel(0);
  ui.ShowWinPopup();
  ui.ShowWinPopup();
  Step(60);
  EXPECT_TRUE(ui.isShowingWinPopup);
  EXPECT_EQ(ui.starsWon, 3);
  EXPECT_EQ(GameManager::GetLevelsPlayed(0), 1);
  EXPECT_EQ(GameManager::GetStars(0), 3);
  EXPECT_EQ(GameManager::GetStars(1), 0);
  EXPECT_EQ(ui.txtTimePopup->Text(), "00:00");
}

TEST_F(GameUITest, TheWinsConfettiIsGoneFromTheNextLevelBuiltInPlace) {
  GameUI& ui = OpenLevel(0);
  ui.ShowWinPopup();
  Step(60);
  // Counts the live particles of all the win's effects together, so a single leftover in one of
  // them is enough to fail the checks below.
  const auto inTheAir = [&] {
    std::size_t particles = 0;
    for (const auto& effect : ui.confetti) particles += effect->Particles().size();
    return particles;
  };
  ASSERT_EQ(ui.confetti.size(), 3u);
  ASSERT_GT(inTheAir(), 0u) << "the win throws confetti";
  Tap("GameUI/Win/Panel/Buttons/Next");
  // Both conditions are needed: isReady may still be true from level 0, and the level number may
  // change before the new board is built.
  StepUntil([] { return GameManager::level == 1 && game::Brackenfold::current->isReady; });
  EXPECT_EQ(GameUI::current, &ui) << "the board is built in place";
  EXPECT_EQ(inTheAir(), 0u) << "nothing of the win drifts over the new board";
  // Another 30 frames would show a burst that was due later and not called off with the rest.
  Step(30);
  EXPECT_EQ(inTheAir(), 0u) << "and none comes after";
  for (const auto& effect : ui.confetti) EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(GameUITest, AfterADifficultysLastLevelTheNextDifficultyPlaysWithItsOwnMusic) {
  // Global level 11 is the last of difficulty 0, which holds levels 0 to 11. Level 12 is therefore
  // the first of difficulty 1, and its label reads 1.
  GameUI& ui = OpenLevel(11);
  ASSERT_EQ(GameManager::difficulty, 0);
  ui.NextLevel();
  // Were the second call not ignored, the level would go on to 13.
  ui.NextLevel();  // a second tap while the change is under way
  EXPECT_EQ(GameManager::level, 12);
  EXPECT_EQ(GameManager::difficulty, 1);
  ASSERT_TRUE(game::TransitionGame::current);
  EXPECT_TRUE(game::TransitionGame::current->IsFading()) << "Junior's story leads on";
  // This change replaces the interface, unlike a step within a difficulty, which builds the board
  // in place. The id is read while ui is still there, and the checks after the wait go through
  // GameUI::current.
  const engine::RefId first = ui.Id();
  StepUntil([&] { return GameUI::current && GameUI::current->Id() != first; });
  StepUntilReady();
  EXPECT_EQ(game::TransitionGame::current->StoryDifficulty(), 1);
  EXPECT_EQ(game::AudioManager::current->GetDifficultyState(), game::DifficultyState::Junior);
  EXPECT_EQ(GameManager::level, 12);
  EXPECT_EQ(GameUI::current->txtLevel->Text(), "1");
  EXPECT_EQ(GameUI::current->txtDifficulty->Text(), "Junior");
}

}  // namespace
