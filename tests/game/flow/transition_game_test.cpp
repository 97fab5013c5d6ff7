// The story transition: its timings frame by frame, the skip rule, the story and
// music a level picks, and its ways out when a story cannot be shown or its
// stream runs into the load time-out.

#include "game/flow/transition_game.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_system.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

#include "game/audio/audio_manager.h"
#include "game/flow/loading_screen.h"
#include "game/flow/message_manager.h"
#include "game/flow/story_screens.h"
#include "game/state/game_manager.h"
#include "tests/support/boot_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using game::GameManager;
using game::TransitionGame;

// The length of a frame at 30 a second, used as the margin for times that can only fall on a
// frame.
constexpr double kFrame = 1.0 / 30.0;

class TransitionGameTest : public testing_support::BootFixture {
 protected:
  // The title scene's loading overlay must be gone first, so that the covers and scene switches a
  // test sees come from the story transition alone.
  void SetUp() override {
    StepUntilScene("Titlescreen");
    StepUntil([] {
      const game::LoadingScreen& loading = *game::LoadingScreen::current;
      return !loading.isShowing && !loading.IsFading();
    });
  }

  TransitionGame& Story() { return *TransitionGame::current; }
  float Alpha(const engine::Ref<engine::Image>& image) { return image->GetColor().a; }
  float SkipGroupAlpha() { return Story().skipGroup->Alpha(); }
  // The screen is null until one is streamed in, so that is checked first. An inactive screen does
  // not count either, whatever its group's alpha says.
  bool StoryOpaque() {
    engine::GameObject* screen = Story().CurrentScreen();
    return screen && screen->ActiveSelf() &&
           screen->GetComponent<engine::CanvasGroup>()->Alpha() >= 1.0f;
  }

  // The level and its difficulty must be set before FadeIn, since the story and the music are
  // picked from them.
  void Start(int level) {
    GameManager::level = level;
    GameManager::difficulty = GameManager::DifficultyOfLevel(level);
    Story().FadeIn(0, false, true);
  }
  void StepUntilReady() {
    StepUntil([&] { return Story().ReadyToSkip(); });
  }

  // A story that cannot be shown: the final cover and the game follow, with one warning.
  void ExpectGameWithoutStory(const testing_support::LogCapture& log) {
    StepUntil([&] { return world().ActiveSceneName() == GameManager::gameId; }, 120);
    EXPECT_EQ(Story().CurrentScreen(), nullptr);
    // The asset system tells of a failed stream itself; the transition says one thing more.
    std::size_t said = 0;
    // Each matching line adds 1 and any other adds 0. Both the level and the wording are tested,
    // so other lines in the log do not count.
    for (const auto& line : log.Lines()) {
      said += line.level == engine::LogLevel::Warning &&
              line.text.find("the game follows without a story") != std::string::npos;
    }
    EXPECT_EQ(said, 1u);
  }
};

TEST_F(TransitionGameTest, CoversShowsTheStoryThenFadesToTheGameOnTime) {
  const double start = Time();
  Start(0);
  EXPECT_TRUE(GameManager::transitionGameActive);
  EXPECT_TRUE(Story().GetComponent<engine::Canvas>()->Enabled());
  // Seven frames are 0.23 s, about halfway through the cover's fade. The eight after them reach 15
  // frames, exactly 0.5 s.
  Step(7);
  EXPECT_GT(Alpha(Story().lastFade), 0.0f);
  EXPECT_LT(Alpha(Story().lastFade), 1.0f) << "the cover fades in over 0.5 s";
  Step(8);
  EXPECT_EQ(Alpha(Story().lastFade), 1.0f);

  // Shown once it is in at full strength and the loading caption has gone.
  StepUntil([&] { return !Story().loadingText->ActiveSelf(); });
  const double shown = Time();
  EXPECT_TRUE(StoryOpaque());
  EXPECT_NEAR(shown - start, 1.0 + kFrame, 2.5 * kFrame)
      << "0.5 s cover, a frame of streaming, 0.5 s fade";
  StepUntilReady();
  EXPECT_NEAR(Time() - shown, 1.5, 1.5 * kFrame) << "skipping allowed 1.5 s after the story shows";

  const double ready = Time();
  // The fader leaves 0 when the final fade starts, so this measures how long the story is held
  // once skipping is allowed.
  StepUntil([&] { return Alpha(Story().fader) > 0.0f; });
  EXPECT_NEAR(Time() - ready, 15.0, 1.5 * kFrame);
  EXPECT_EQ(world().ActiveSceneName(), "Titlescreen");
  StepUntilScene(GameManager::gameId);
  // The stages add up to 1 s until the story shows, 1.5 s until skipping, 15 s of story and a 1 s
  // fade: 18.5 s, plus a frame of streaming. Every stage can round up to a frame, so the margin is
  // wider than for a single one.
  EXPECT_NEAR(Time() - start, 18.5 + kFrame, 3.5 * kFrame);

  // The level's start hides the overlay in 1 s and lets go of the story.
  StepUntil([&] { return !GameManager::transitionGameActive; });
  EXPECT_TRUE(Story().IsFading()) << "the fade-out has begun";
  StepUntil([&] { return !Story().IsFading(); });
  EXPECT_FALSE(Story().GetComponent<engine::Canvas>()->Enabled());
  // Once the overlay is hidden the story screen is let go, not kept for the next level.
  EXPECT_EQ(Story().CurrentScreen(), nullptr);
  EXPECT_EQ(Alpha(Story().fader), 0.0f);
}

TEST_F(TransitionGameTest, TapsCountOnlyOnceSkippingIsAllowedAndTheSecondRevealsTheButton) {
  Start(0);
  StepUntil([&] { return StoryOpaque(); });
  // The story is fully visible here, but the 1.5 s before skipping has not passed. Counting these
  // two taps would reveal the button as soon as skipping opened.
  Story().AddSkipClick();
  Story().AddSkipClick();
  EXPECT_EQ(Story().SkipClicks(), 0) << "taps before skipping is allowed are not counted";
  EXPECT_FALSE(Story().SkipButtonShown());

  StepUntilReady();
  struct Case {
    int clicks;
    bool shown;
  };
  // The second counted tap reveals the button, and a third goes on counting without hiding it
  // again.
  for (const Case c : {Case{1, false}, Case{2, true}, Case{3, true}}) {
    Story().AddSkipClick();
    EXPECT_EQ(Story().SkipClicks(), c.clicks);
    EXPECT_EQ(Story().SkipButtonShown(), c.shown) << "after " << c.clicks << " counted taps";
  }
  EXPECT_EQ(SkipGroupAlpha(), 1.0f);

  Story().Skip();
  // Skip hides the button, turns it off and lets input through, so a second press cannot start
  // another fade.
  EXPECT_FALSE(Story().SkipButtonShown());
  EXPECT_FALSE(Story().skipButton->Interactable());
  EXPECT_FALSE(Story().skipGroup->BlocksInput());
  const double skipped = Time();
  StepUntilScene(GameManager::gameId);
  EXPECT_NEAR(Time() - skipped, 1.0 + kFrame, 2.5 * kFrame) << "a 1 s fade, then the switch";
}

TEST_F(TransitionGameTest, ANewFadeInHidesTheSkipGroupAgainButLeavesTheButtonAsItWas) {
  Start(0);
  StepUntilReady();
  Story().AddSkipClick();
  Story().AddSkipClick();
  ASSERT_TRUE(Story().SkipButtonShown());
  Story().FadeIn(0, false, true);
  // Had the call restarted the transition, the count would be back at 0.
  EXPECT_EQ(Story().SkipClicks(), 2) << "ignored while the transition is under way";

  // A new start is ignored until the old transition has ended, so the overlay has to be hidden
  // completely first.
  Story().Hide();
  StepUntil([&] { return !Story().IsFading(); });
  Start(0);
  EXPECT_EQ(Story().SkipClicks(), 0);
  EXPECT_EQ(SkipGroupAlpha(), 0.0f);
  EXPECT_TRUE(Story().skipGroup->BlocksInput()) << "unseen, it still catches taps";
  // Skip was never called in this test, so the button has stayed on from the first run; starting
  // again resets the count and the group's alpha but not the button.
  EXPECT_TRUE(Story().skipButton->Interactable()) << "only Skip turns the button off";
  EXPECT_FALSE(Story().ReadyToSkip());
}

TEST_F(TransitionGameTest, SkippingDuringTheFinalFadeRunsTheWholeSkipFade) {
  Start(0);
  // The final fade is past half when Skip comes in. Going on from there would reach full cover,
  // and the switch, in less than the second a skip takes.
  StepUntil([&] { return Alpha(Story().fader) > 0.5f; }, 700);
  Story().Skip();
  const double skipped = Time();
  Step();
  EXPECT_LT(Alpha(Story().fader), 0.1f) << "the skip fade starts from clear";
  // With the step above this makes 15 of the 30 frames, so the fade is only about halfway and the
  // game must not have started.
  Step(14);
  EXPECT_LT(Alpha(Story().fader), 1.0f);
  EXPECT_EQ(world().ActiveSceneName(), "Titlescreen");
  StepUntilScene(GameManager::gameId);
  EXPECT_NEAR(Time() - skipped, 1.0 + kFrame, 2.5 * kFrame);
}

TEST_F(TransitionGameTest, TheLevelPicksTheStoryAndTheGameMusicFollowsIt) {
  // The slot's last level played is still Starter's: the music must follow the
  // level being started all the same.
  GameManager::SetCurrentSaveSlot(0);
  // Level 12 is tried first because it needs Junior music while the save slot still says Starter.
  // Music taken from the slot would pass for level 0 and fail here.
  GameManager::SetLastLevelPlayed(0);
  struct Case {
    int level;
    int story;
    const char* screen;
    game::DifficultyState music;
  };
  for (const Case c : {Case{12, 1, "StoryJunior", game::DifficultyState::Junior},
                       Case{0, 0, "StoryStarter", game::DifficultyState::Starter}}) {
    Start(c.level);
    StepUntilReady();
    EXPECT_EQ(Story().StoryDifficulty(), c.story);
    ASSERT_NE(Story().CurrentScreen(), nullptr);
    EXPECT_EQ(Story().CurrentScreen()->Name(), c.screen);
    EXPECT_EQ(game::AudioManager::current->GetMusicState(), game::MusicState::Brackenfold);
    EXPECT_EQ(game::AudioManager::current->GetDifficultyState(), c.music) << "level " << c.level;
    // Hiding before the story has run its course ends this run without entering the game, and
    // frees the transition for the next case.
    Story().Hide();
    StepUntil([&] { return !Story().IsFading(); });
  }
}

TEST_F(TransitionGameTest, AnUnsetStoryGoesOnToTheGameWithOneWarning) {
  // Level 0 picks this screen, so clearing its reference leaves nothing to stream.
  Story().allScreens[0].m_screens[0] = engine::AssetRef{};
  testing_support::LogCapture log;
  Start(0);
  ExpectGameWithoutStory(log);
}

TEST_F(TransitionGameTest, AStoryThatFailsToStreamGoesOnToTheGameWithOneWarning) {
  // Here the reference is set and the stream itself fails, which must lead to the same way out as
  // an unset one.
  world().Assets().Catalog().SetFailure(game::StoryScreenTemplate(0));
  testing_support::LogCapture log;
  Start(0);
  ExpectGameWithoutStory(log);
}

TEST_F(TransitionGameTest, ATimeOutDuringTheStoryStreamHidesTheOverlayAndTakesThePlayerHome) {
  // Thirty seconds outlasts the ten-second load time-out, so the time-out fires while the story is
  // still streaming.
  world().Assets().Catalog().SetDelay(game::StoryScreenTemplate(0), {.seconds = 30.0});
  Start(0);
  StepUntil([] { return game::MessageManager::current->isBusy; }, 400);
  EXPECT_TRUE(game::MessageManager::current->IsError());
  // The time-out clears the flag, so the transition no longer counts as active.
  EXPECT_FALSE(GameManager::transitionGameActive);
  StepUntil([&] { return !Story().IsFading(); });
  EXPECT_FALSE(Story().GetComponent<engine::Canvas>()->Enabled());
  // Long past the late stream's end: the story never comes back to switch scenes.
  Step(30 * 30);
  EXPECT_EQ(world().ActiveSceneName(), "Titlescreen");
  EXPECT_EQ(Story().CurrentScreen(), nullptr);
  EXPECT_FALSE(Story().IsFading());
}

}  // namespace
