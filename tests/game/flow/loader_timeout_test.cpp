// The load time-out: it fires 10 s after arming, tells the player in red, drops
// the story transition and leaves for "Home"; a newer arming or the end of its
// armer keeps a stale one from firing.

#include "game/flow/loader_timeout.h"

#include <cstdint>

#include <gtest/gtest.h>

#include "engine/scene/world.h"

#include "game/flow/loading_screen.h"
#include "game/flow/message_manager.h"
#include "game/state/game_manager.h"
#include "game/state/translations.h"
#include "tests/support/boot_fixture.h"

namespace {

using game::LoaderTimeout;

constexpr int kFramesPerSecond = 30;

// Destroys its target in the update of one frame.
class DestroyOnFrame final : public engine::Component {
 public:
  DestroyOnFrame(engine::GameObject& target, std::int64_t frame) : target_(target), frame_(frame) {}

 protected:
  void OnUpdate() override {
    if (GetWorld().Clock().FrameCount() == frame_ && target_) GetWorld().Destroy(*target_);
  }

 private:
  engine::Ref<engine::GameObject> target_;
  std::int64_t frame_;
};

class LoaderTimeoutTest : public testing_support::BootFixture {
 protected:
  void SetUp() override {
    StepUntilScene("Titlescreen");
    StepUntil([&] { return !LoadingScreen().isShowing && !LoadingScreen().IsFading(); });
    GoToPuzzleScene();
  }

  void GoToPuzzleScene() {
    world().RegisterScene("Loading", [](engine::World&) {});
    world().LoadScene("Loading");
    Step();
  }
  // A component of the scene in play that arms the watchdog.
  engine::Component& MakeArmer() {
    return world().CreateObject("Armer").AddComponent<engine::Component>();
  }

  LoaderTimeout& Timeout() { return *LoaderTimeout::current; }
  game::LoadingScreen& LoadingScreen() { return *game::LoadingScreen::current; }
  game::MessageManager& Messages() { return *game::MessageManager::current; }
};

TEST_F(LoaderTimeoutTest, StoppingWhatIsNotArmedDoesNothing) {
  Timeout().StopTimeout();
  EXPECT_FALSE(Timeout().IsArmed());
  Step(11 * kFramesPerSecond);
  EXPECT_EQ(world().ActiveSceneName(), "Loading");
  EXPECT_FALSE(Messages().isBusy);
}

TEST_F(LoaderTimeoutTest, AtTenSecondsItShowsTheRedMessageDropsTheTransitionAndGoesHome) {
  Timeout().StartTimeout(MakeArmer());
  game::GameManager::transitionGameActive = true;
  Step(10 * kFramesPerSecond - 1);
  EXPECT_TRUE(Timeout().IsArmed());
  EXPECT_FALSE(Messages().isBusy);
  Step();
  EXPECT_FALSE(Timeout().IsArmed()) << "fired, so a late load finds it idle";
  EXPECT_TRUE(Messages().isBusy);
  EXPECT_TRUE(Messages().IsError());
  EXPECT_EQ(Messages().Text(), game::Translations::GetStringValue("TimeoutLoad"));
  EXPECT_NE(Messages().Text(), game::Translations::kNotFoundText);
  EXPECT_EQ(Messages().BackgroundColor(), Messages().red);
  EXPECT_FALSE(game::GameManager::transitionGameActive);
  EXPECT_TRUE(LoadingScreen().isShowing);
  EXPECT_FLOAT_EQ(LoadingScreen().ScreenOpacity(), 1.0f);
  Step();
  EXPECT_EQ(world().ActiveSceneName(), "Titlescreen") << "the scene that answers to Home";
}

TEST_F(LoaderTimeoutTest, ASecondArmingStopsTheFirstSoOnlyTheNewestFires) {
  engine::Component& armer = MakeArmer();
  Timeout().StartTimeout(armer);
  Step(5 * kFramesPerSecond);
  Timeout().StartTimeout(armer);
  Step(5 * kFramesPerSecond + 1);
  EXPECT_FALSE(Messages().isBusy) << "the first arming must not fire at its ten seconds";
  EXPECT_EQ(world().ActiveSceneName(), "Loading");
  EXPECT_TRUE(Timeout().IsArmed());
  Step(5 * kFramesPerSecond);
  EXPECT_TRUE(Messages().isBusy) << "the second fires ten seconds after it was armed";
}

TEST_F(LoaderTimeoutTest, AnArmingEndsWithItsArmer) {
  // The armer's scene is left halfway through its load: the player must not be
  // thrown out of the scene they went to.
  Timeout().StartTimeout(MakeArmer());
  Step(4 * kFramesPerSecond);
  GoToPuzzleScene();
  EXPECT_FALSE(Timeout().IsArmed());
  Step(7 * kFramesPerSecond);
  EXPECT_FALSE(Messages().isBusy);
  EXPECT_EQ(world().ActiveSceneName(), "Loading");

  // Also when the armer goes in the very frame the ten seconds end, after the
  // watchdog's own update.
  engine::Component& armer = MakeArmer();
  Timeout().StartTimeout(armer);
  const std::int64_t lastFrame = world().Clock().FrameCount() + 10 * kFramesPerSecond;
  world().CreateObject("Reaper").AddComponent<DestroyOnFrame>(armer.Owner(), lastFrame);
  Step(10 * kFramesPerSecond);
  EXPECT_FALSE(Messages().isBusy);
  EXPECT_FALSE(Timeout().IsArmed());
}

}  // namespace
