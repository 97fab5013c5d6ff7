// The title scene's level select: the level grid, the scenery behind it and a
// level's start.

#include <algorithm>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_system.h"
#include "engine/input/input_system.h"
#include "engine/input/keyboard.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text_widget.h"
#include "engine/ui/widget_paths.h"

#include "game/audio/audio_manager.h"
#include "game/flow/loading_screen.h"
#include "game/flow/message_manager.h"
#include "game/flow/scene_cover.h"
#include "game/flow/transition_game.h"
#include "game/puzzle/brackenfold.h"
#include "game/scenes/puzzle_templates.h"
#include "game/state/game_manager.h"
#include "game/state/save_file.h"
#include "game/ui/levelselect_buttons.h"
#include "game/ui/link_opener.h"
#include "game/ui/parental_gate.h"
#include "game/ui/title_screen.h"
#include "tests/game/ui/title_fixture.h"
#include "tests/support/boot_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using game::GameManager;
using game::TitleScreen;
using title_test::TitleScreenTest;

// Levels count from 0 in the state and the button list, but from 1 in the widget names and on the
// labels, so buttons[7] is "Level8".
TEST_F(TitleScreenTest, TheGridShowsLocksAndStarsAndTheArrowsStayOnOpenLevels) {
  GameManager::SetCurrentSaveSlot(0);
  const int stars[] = {3, 2, 0, 1, 2, 3, 1};
  for (int level = 0; level < 7; ++level) GameManager::SetStars(level, stars[level]);
  // Zero stars still open a level: level 8 can be played but has not been won, while level 9, for
  // which nothing was set, stays locked.
  GameManager::SetStars(7, 0);
  WaitUntilInteractive();
  Title().GoToLevelSelect();
  Step();
  game::LevelselectButtons& grid = Grid();
  EXPECT_EQ(grid.buttonToSelect, 7) << "levels 1 to 8 are open";
  EXPECT_EQ(Text("Levelselect/Difficulty"), "Starter");
  const std::string cell = "Titlescreen/Levelselect/Scroll/Content/Grid/";
  // Level 2 has two stars, so of its three displays just "Two" may be seen.
  EXPECT_NE(Visible(cell + "Level2/Stars/Two/Star1"), nullptr);
  EXPECT_EQ(Visible(cell + "Level2/Stars/One/Star1"), nullptr) << "only the two-star display";
  EXPECT_EQ(Visible(cell + "Level2/Stars/Three/Star1"), nullptr);
  for (const char* display : {"One", "Two", "Three"})
    EXPECT_EQ(Visible(cell + "Level3/Stars/" + display + "/Star1"), nullptr)
        << "an open level without stars shows none";
  EXPECT_EQ(Text("Levelselect/Scroll/Content/Grid/Level3/Number"), "3");
  EXPECT_EQ(Visible(cell + "Level9/Number"), nullptr);
  EXPECT_NE(Visible(cell + "Level9/Lock"), nullptr);
  EXPECT_FALSE(grid.buttons[8]->IsInteractable());
  EXPECT_EQ(engine::EventSystem::Of(world()).Selected(), grid.buttons[7].Get());
  // Down leads six buttons further on, from 1 to 7. From 2 it would reach button 8, which is
  // locked, so the focus goes to the Starter tab instead.
  EXPECT_EQ(grid.buttons[1]->GetNavigation().down.Get(), grid.buttons[7].Get());
  EXPECT_EQ(grid.buttons[2]->GetNavigation().down.Get(), grid.btnDifStarter.Get());
  // The neighbour on the right is the locked level 9, so there is nowhere to go.
  EXPECT_EQ(grid.buttons[7]->GetNavigation().right.Get(), nullptr);

  Tap("Levelselect/Tabs/Junior");
  Tap("Levelselect/Tabs/Expert");  // dropped: the Junior refresh runs
  StepUntil([&] { return !grid.isBusy; });
  EXPECT_EQ(grid.difficulty, 1);
  EXPECT_EQ(grid.buttonToSelect, 0) << "a new slot's Junior has level 1 open only";
  // With a single open level there is no neighbour on either side, and down leads straight to the
  // tabs.
  EXPECT_EQ(grid.buttons[0]->GetNavigation().left.Get(), nullptr);
  EXPECT_EQ(grid.buttons[0]->GetNavigation().right.Get(), nullptr);
  EXPECT_EQ(grid.buttons[0]->GetNavigation().down.Get(), grid.btnDifStarter.Get());
}

// First a slow scenery, then one that fails. In both cases the old scenery stays until a new one
// can take its place, so the screen is never left without one.
TEST_F(TitleScreenTest, ATabSwapsTheSceneryWithExactlyOneInPlaceAndALateOneBlocksTheStart) {
  GameManager::SetCurrentSaveSlot(0);
  WaitUntilInteractive();
  EXPECT_EQ(SceneryInstances(), 1);
  Title().GoToLevelSelect();
  // The delay is set before the tap that asks for the scenery. Two seconds are far longer than the
  // ten frames stepped below, so the load is sure to be caught under way.
  world().Assets().Catalog().SetDelay(game::DifficultyTemplateKey(1, "Scenery"), {.seconds = 2.0});
  Tap("Levelselect/Tabs/Junior");
  Step(10);
  EXPECT_TRUE(Title().isBusy) << "the Junior scenery is still on its way";
  EXPECT_EQ(SceneryInstances(), 2) << "the old scenery stays until the new one is in";
  Title().GoToLevel(1);
  EXPECT_EQ(GameManager::level, -1) << "a level start while loading is refused";
  // The title and the grid each have their own busy flag, and both must clear before the state is
  // compared.
  StepUntil([&] { return !Title().isBusy && !Grid().isBusy; });
  EXPECT_EQ(SceneryInstances(), 1);
  EXPECT_EQ(Title().curDiff, 1);
  EXPECT_EQ(Grid().difficulty, 1);

  // The capture begins before the failing load, or the message could be missed.
  testing_support::LogCapture log;
  world().Assets().Catalog().SetFailure(game::DifficultyTemplateKey(2, "Scenery"));
  Tap("Levelselect/Tabs/Expert");
  // Shows that the tap was taken; otherwise the wait below would end at once and the checks would
  // pass on the old state.
  ASSERT_TRUE(Grid().isBusy);
  StepUntil([&] { return !Grid().isBusy; });
  EXPECT_EQ(SceneryInstances(), 1) << "a failed scenery keeps the one before";
  EXPECT_EQ(Title().curDiff, 1) << "so the failed one can be tried again";
  EXPECT_TRUE(log.Contains("could not be loaded"));
}

TEST_F(TitleScreenTest, ALevelStartSetsTheRunAndTheSlotAndShowsTheDifficultysPicture) {
  GameManager::SetCurrentSaveSlot(0);
  // Level 13 is opened with zero stars so that its button can be pressed; the last level played
  // then decides which difficulty the level select opens on.
  GameManager::SetStars(13, 0);
  GameManager::SetLastLevelPlayed(12);
  WaitUntilInteractive();
  Title().GoToLevelSelect();
  StepUntil([&] { return !Grid().isBusy; });
  ASSERT_EQ(Grid().difficulty, 1) << "the level select opens on the last level's difficulty";
  Tap("Levelselect/Scroll/Content/Grid/Level2");
  // Each difficulty has twelve levels, so Junior's begin at 12 and its "Level2" is 12 + 1 = 13.
  EXPECT_EQ(GameManager::level, 13);
  EXPECT_EQ(GameManager::difficulty, 1);
  EXPECT_EQ(GameManager::LastLevelPlayed(), 13);
  // This button would start level 12, so an unchanged 13 proves that the press was dropped.
  Tap("Levelselect/Scroll/Content/Grid/Level1");
  EXPECT_EQ(GameManager::level, 13) << "busy: a second press starts nothing";
  game::LoadingScreen& loading = *game::LoadingScreen::current;
  Step(2);
  EXPECT_TRUE(loading.isShowing);
  // The picture's index is that of the difficulty, 1 for Junior.
  EXPECT_EQ(loading.lastLoadingScreen.transition, 1);
  StepUntilScene(GameManager::gameId);
  // The scene is active before its puzzle is built, so the test waits for the puzzle as well.
  StepUntil([&] { return game::Brackenfold::current && game::Brackenfold::current->isReady; });
}

TEST_F(TitleScreenTest, ADifficultysFirstLevelStartsThroughItsStoryAndTheLevelTakesItAway) {
  GameManager::SetCurrentSaveSlot(0);
  // Level 12 is Junior's first. That is what sends this start through the story, where level 13 in
  // the test before went through the loading screen.
  GameManager::SetStars(12, 0);
  GameManager::SetLastLevelPlayed(12);
  WaitUntilInteractive();
  Title().GoToLevelSelect();
  StepUntil([&] { return !Grid().isBusy; });
  Tap("Levelselect/Scroll/Content/Grid/Level1");
  EXPECT_EQ(GameManager::level, 12);
  game::LoadingScreen& loading = *game::LoadingScreen::current;
  // The story outlives the scene switch, so this reference taken on the title screen still holds
  // once the level is open.
  game::TransitionGame& story = *game::TransitionGame::current;
  Step(2);
  EXPECT_TRUE(story.IsFading());
  EXPECT_TRUE(GameManager::transitionGameActive);
  EXPECT_FALSE(loading.isShowing) << "the story covers the switch, not the loading screen";
  StepUntilScene(GameManager::gameId);
  EXPECT_EQ(story.StoryDifficulty(), 1);
  StepUntil([&] { return game::Brackenfold::current && game::Brackenfold::current->isReady; });
  // The flag clears when the level is ready, while the picture may still be fading; the fade's end
  // is therefore waited for on its own.
  EXPECT_FALSE(GameManager::transitionGameActive) << "the level took the cover away";
  EXPECT_EQ(game::AudioManager::current->GetDifficultyState(), game::DifficultyState::Junior);
  StepUntil([&] { return !story.IsFading(); });
  EXPECT_FALSE(loading.isShowing);
}

TEST_F(TitleScreenTest, ALateAssetDuringTheLevelStartShowsTheRedBannerAndEndsAtHome) {
  // Thirty seconds are longer than the ten-second time-out, so the asset can't arrive first.
  world().Assets().Catalog().SetDelay("Puzzle/Skunk", {.seconds = 30.0});
  GameManager::SetCurrentSaveSlot(0);
  GameManager::SetStars(1, 0);
  WaitUntilInteractive();
  Title().GoToLevelSelect();
  StepUntil([&] { return !Grid().isBusy; });
  Tap("Levelselect/Scroll/Content/Grid/Level2");
  StepUntilScene(GameManager::gameId);
  // The time is taken as the game scene becomes active, which leaves the title's own frames and
  // the switch out of the ten seconds.
  const double levelStart = Time();
  StepUntilScene("Titlescreen");
  EXPECT_NEAR(Time() - levelStart, 10.0, 0.2)
      << "ten seconds after the asset handler armed the time-out";
  Step();
  const engine::WidgetInfo* message = Visible("MessageManager/Banner/Message");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text, "Oops! This is taking too long.\nLet's try again.");
  // The half-loaded puzzle must be gone with its scene.
  EXPECT_EQ(game::Brackenfold::current.Get(), nullptr);
}

TEST_F(TitleScreenTest, ATitleWhoseSceneryTimedOutComesHomeWithoutItAndLoadsNoMore) {
  WaitUntilInteractive();
  // Set after the first title has its scenery, so the delays hit the title that is built by way of
  // "Home". Twelve seconds are more than the time-out allows.
  world().Assets().Catalog().SetDelay(game::DifficultyTemplateKey(0, "Scenery"), {.seconds = 12.0});
  world().Assets().Catalog().SetDelay(game::DifficultyTemplateKey(1, "Scenery"), {.seconds = 12.0});
  world().LoadScene("Home");
  ASSERT_TRUE(StepUntil([&] { return Title().isBusy; }, 10)) << "the scenery is on its way";
  StepUntil([&] { return game::MessageManager::current->isBusy; });
  Step(2);
  ASSERT_EQ(world().ActiveSceneName(), "Titlescreen");
  StepUntil([&] { return Title().IsStartedUp(); });
  // Kept just to compare addresses at the end: a title screen built anew would be another object.
  const TitleScreen* home = &Title();
  // -1 means that no difficulty's scenery is in place.
  EXPECT_EQ(Title().curDiff, -1);
  EXPECT_FALSE(Title().isBusy);
  EXPECT_EQ(SceneryInstances(), 0);
  WaitUntilInteractive();
  Title().GoToLevelSelect();
  // No slot has been chosen yet, so the way to the level select leads through the save slots.
  ASSERT_EQ(OpenPanel(), "Saveslots");
  Title().SelectSaveslot(0);
  // Junior's scenery is delayed as well, so asking for it would bring a second time-out. The grid
  // must change without it.
  Tap("Levelselect/Tabs/Junior");
  StepUntil([&] { return !Grid().isBusy; });
  EXPECT_EQ(Grid().difficulty, 1);
  EXPECT_EQ(SceneryInstances(), 0) << "nothing more is loaded that could time out";
  EXPECT_FALSE(Title().isBusy);
  // Eleven seconds at 30 frames each, one more than a time-out needs to strike.
  Step(11 * 30);
  EXPECT_EQ(TitleScreen::current.Get(), home) << "no second time-out takes it home again";
}

}  // namespace
