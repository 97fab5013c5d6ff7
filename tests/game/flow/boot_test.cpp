// The boot and every scene switch: the minimum start-up time, the wait for the
// logo screen, the scenes by name, and the long-lived objects that outlast them.

#include <gtest/gtest.h>

#include "engine/assets/asset_system.h"
#include "engine/scene/world.h"

#include "game/flow/loader_timeout.h"
#include "game/flow/loading_screen.h"
#include "game/flow/loading_screens.h"
#include "game/flow/message_manager.h"
#include "game/flow/scene_loader.h"
#include "game/input/global_input_manager.h"
#include "game/scenes/init_scene.h"
#include "game/state/game_manager.h"
#include "tests/support/boot_fixture.h"

namespace {

using game::LoadingScreen;
using game::SceneLoader;

// The length of a frame at 30 a second. Times are checked within a few of these because a switch
// can only land on a frame.
constexpr double kFrame = 1.0 / 30.0;

class BootTest : public testing_support::BootFixture {};

TEST_F(BootTest, TheBootHoldsTheLongLivedObjectsAndHasReadTheSave) {
  // No frame has been stepped yet, so the save must have been read while the scene was built.
  EXPECT_TRUE(game::GameManager::saveslots.has_value()) << "the boot reads the save as it is built";
  EXPECT_EQ(game::GameManager::CurrentScene(), "Init");
  StepUntilScene("Titlescreen");
  // They outlive the boot scene; the boot component itself does not.
  EXPECT_TRUE(SceneLoader::current);
  EXPECT_TRUE(game::LoaderTimeout::current);
  EXPECT_TRUE(LoadingScreen::current);
  EXPECT_TRUE(game::MessageManager::current);
  EXPECT_TRUE(game::GlobalInputManager::Current);
  EXPECT_NE(world().FindWithTag(game::kUiCameraTag), nullptr);
  EXPECT_NE(world().FindObject("DynamicOptimisation"), nullptr);
  EXPECT_EQ(world().FindObject("Init"), nullptr);
  EXPECT_EQ(game::GameManager::previousScene, "Init");
}

TEST_F(BootTest, TheBootSwitchWaitsForThreeSecondsAndFindsTheLogoInPlace) {
  Step();  // the boot asks for the title scene in its first frame
  StepUntil([&] { return world().ActiveSceneName() != "Init"; });
  // Time runs from the start of the world, so this is the whole boot; the margin of 1.5 frames is
  // 0.05 s.
  EXPECT_NEAR(Time(), game::GameManager::minLoadingTime, 1.5 * kFrame);
  EXPECT_EQ(world().ActiveSceneName(), "Titlescreen");
}

TEST_F(BootTest, LeavingTheBootWaitsForTheLogoScreenPastTheThreeSeconds) {
  // The delay must be set before the first step. Five seconds outlasts the three-second minimum,
  // so the logo is what decides.
  world().Assets().Catalog().SetDelay(game::kLogoScreenTemplate, {.seconds = 5.0});
  LoadingScreen& loading = *LoadingScreen::current;
  // At 4 s the minimum has passed and the logo is still streaming, so only the logo can be holding
  // the switch back.
  StepUntil([&] { return Time() >= 4.0; });
  EXPECT_EQ(world().ActiveSceneName(), "Init");
  EXPECT_FALSE(loading.isReady);
  StepUntilScene("Titlescreen");
  EXPECT_TRUE(loading.isReady);
  EXPECT_NEAR(Time(), 5.0, 2.5 * kFrame);
  EXPECT_EQ(loading.lastLoadingScreen.game, 0);
  EXPECT_EQ(loading.lastLoadingScreen.transition, game::LastLoadingScreen::kLogo);
}

TEST_F(BootTest, ALaterSwitchStartsAtOnceAndEveryHomeNameReachesTheTitleScene) {
  StepUntilScene("Titlescreen");
  // Well past the minimum start-up time, so no part of that wait can be left over.
  StepUntil([&] { return Time() >= 10.0; });
  for (const char* name : {"Home", "TitleScreen"}) {
    // The world is switched directly to set the starting scene. The switch under test is the one
    // through SceneLoader, and it must land within a single frame.
    world().LoadScene("Brackenfold");
    Step();
    ASSERT_EQ(world().ActiveSceneName(), "Brackenfold");
    SceneLoader::current->LoadScene(name);
    Step();
    // "Home" and "TitleScreen" both lead to the scene spelled "Titlescreen", with a small s.
    EXPECT_EQ(world().ActiveSceneName(), "Titlescreen") << name << ": the switch waits for nothing";
    EXPECT_EQ(game::GameManager::previousScene, "Brackenfold");
  }
}

}  // namespace
