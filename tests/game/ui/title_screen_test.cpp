// The title scene's main menu after the boot: what it shows, and Play leading
// through the loading screen into level 1.

#include "game/ui/title_screen.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_system.h"
#include "engine/platform/application.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_widget.h"
#include "engine/ui/widget_paths.h"

#include "game/audio/audio_manager.h"
#include "game/flow/loading_screen.h"
#include "game/flow/message_manager.h"
#include "game/flow/transition_game.h"
#include "game/puzzle/brackenfold.h"
#include "game/state/game_manager.h"
#include "tests/support/boot_fixture.h"

namespace {

using game::GameManager;

class TitleScreenTest : public testing_support::BootFixture {
 protected:
  void SetUp() override { StepUntilScene("Titlescreen"); }

  const engine::WidgetInfo* Visible(const std::string& path) {
    widgets_ = engine::VisibleWidgets(world());
    const auto it = std::find_if(widgets_.begin(), widgets_.end(),
                                 [&](const auto& w) { return w.path == path; });
    return it == widgets_.end() ? nullptr : &*it;
  }
  engine::Button& Play() {
    return *engine::FindWidget(world(), "Titlescreen/Menu/Play")->GetComponent<engine::Button>();
  }

 private:
  std::vector<engine::WidgetInfo> widgets_;
};

TEST_F(TitleScreenTest, TheMenuShowsTitlePlayVersionAndTheLanguagesFooter) {
  Step(2);
  const engine::WidgetInfo* play = Visible("Titlescreen/Menu/Play");
  ASSERT_NE(play, nullptr);
  EXPECT_TRUE(play->interactable);
  EXPECT_EQ(play->text, "Play");
  ASSERT_NE(Visible("Titlescreen/Menu/Title"), nullptr);
  EXPECT_EQ(Visible("Titlescreen/Menu/Title")->text, "Brackenfold");
  ASSERT_NE(Visible("Titlescreen/Menu/Version"), nullptr);
  EXPECT_EQ(Visible("Titlescreen/Menu/Version")->text,
            std::string("V").append(engine::Application::Version()));
  EXPECT_NE(Visible("Titlescreen/Menu/FooterEnglish"), nullptr);
  EXPECT_EQ(Visible("Titlescreen/Menu/FooterFrançais"), nullptr)
      << "only the current language's footer";
  EXPECT_EQ(game::TitleScreen::FooterIndex(GameManager::Language()), 0u);
  EXPECT_EQ(game::TitleScreen::FooterIndex(14), 2u);
  EXPECT_EQ(game::TitleScreen::FooterIndex(42), 0u);
}

TEST_F(TitleScreenTest, PlayMakesSlotOneCurrentAndStartsLevelOneThroughTheStarterStory) {
  ASSERT_EQ(GameManager::CurrentSaveSlot(), -1);
  Play().Press();
  Step();
  EXPECT_EQ(GameManager::CurrentSaveSlot(), -1) << "a press in the first second does nothing";

  Step(30);
  Play().Press();
  EXPECT_EQ(GameManager::CurrentSaveSlot(), 0);
  EXPECT_EQ(GameManager::level, 0);
  EXPECT_EQ(GameManager::difficulty, 0);
  game::LoadingScreen& loading = *game::LoadingScreen::current;
  game::TransitionGame& story = *game::TransitionGame::current;
  Step(2);
  EXPECT_TRUE(story.IsFading());
  EXPECT_TRUE(GameManager::transitionGameActive);
  EXPECT_FALSE(loading.isShowing);
  Play().Press();  // busy now: a second press starts nothing more

  StepUntilScene(GameManager::gameId);
  EXPECT_EQ(story.StoryDifficulty(), 0);
  StepUntil([&] { return game::Brackenfold::current && game::Brackenfold::current->isReady; });
  EXPECT_FALSE(GameManager::transitionGameActive) << "the level took the cover away";
  EXPECT_EQ(game::AudioManager::current->GetDifficultyState(), game::DifficultyState::Starter);
  StepUntil([&] { return !story.IsFading(); });
  EXPECT_FALSE(loading.isShowing);
}

TEST_F(TitleScreenTest, ALateAssetDuringTheLevelStartShowsTheRedBannerAndEndsAtHome) {
  world().Assets().Catalog().SetDelay("Puzzle/Skunk", {.seconds = 30.0});
  Step(31);
  Play().Press();
  StepUntilScene(GameManager::gameId);
  const double levelStart = Time();
  StepUntilScene("Titlescreen");
  EXPECT_NEAR(Time() - levelStart, 10.0, 0.2)
      << "ten seconds after the asset handler armed the time-out";
  Step();
  const engine::WidgetInfo* message = Visible("MessageManager/Banner/Message");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text, "Oops! This is taking too long.\nLet's try again.");
  const engine::GameObject* banner = engine::FindWidget(world(), "MessageManager/Banner");
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->GetComponent<engine::Image>()->GetColor(), game::MessageManager::current->red);
  EXPECT_EQ(game::Brackenfold::current.Get(), nullptr);
}

}  // namespace
