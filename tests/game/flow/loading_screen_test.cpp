// The loading screen: which screen a show puts up, its fades sampled at frames,
// and the shows and hides that must not fade or stream again.

#include "game/flow/loading_screen.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_system.h"
#include "engine/core/animation_curve.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text_widget.h"
#include "engine/ui/widget_paths.h"

#include "game/flow/loading_screens.h"
#include "game/scenes/scene_catalog.h"
#include "game/widgets/streamed_textures.h"
#include "tests/support/boot_fixture.h"
#include "tests/support/contrast.h"
#include "tests/support/log_capture.h"

namespace {

using game::LastLoadingScreen;

// Hands each test a booted game with the title scene active and the overlay hidden and at rest, so
// that a test's first Show runs with its whole fade. One Step is 1/30 s of game time, and the
// frame counts below rest on that.
class LoadingScreenTest : public testing_support::BootFixture {
 protected:
  // Tests that rebuild the world call this again, since the empty scene has to be registered anew
  // with each world.
  void SetUp() override {
    world().RegisterScene("Next", [](engine::World&) {});
    StepUntilScene("Titlescreen");
    StepUntil([&] { return !Loading().isShowing && !Loading().IsFading(); });
  }
  // Looked up on every call, so that it follows the world a test rebuilds; a reference kept across
  // RestartWorld would belong to the old one.
  game::LoadingScreen& Loading() { return *game::LoadingScreen::current; }
  std::string ScreenName() {
    const engine::GameObject* screen = Loading().ScreenInPlace();
    return screen ? screen->Name() : "";
  }
  // With one picture left, an index such as 2 or 3 leads to picture 0 instead of the default
  // screen.
  void UseOnePicture() { Loading().transitionImagesPerGame[0].m_transitions.resize(1); }
};

// The faded logo screen stays in place at opacity 0: hiding turns off the canvas and the input but
// does not take the screen away.
TEST_F(LoadingScreenTest, TheBootIsCoveredByTheLogoAndTheTitleSceneFadesItOut) {
  EXPECT_FALSE(Loading().isShowing);
  EXPECT_FALSE(Loading().CanvasEnabled());
  EXPECT_FALSE(Loading().CatchesInput());
  EXPECT_EQ(ScreenName(), "LogoScreen");
  EXPECT_FLOAT_EQ(Loading().ScreenOpacity(), 0.0f);
}

TEST_F(LoadingScreenTest, AShowPicksThePictureByIndexOrFallsBack) {
  struct Case {
    int pictures;
    int requested;
    int recorded;
    const char* screen;
    std::size_t warnings;
  };
  // With one picture, a request for 2 is recorded as 0, the picture really shown. With five, -1
  // asks for the default screen and logs nothing, while 7 and -4 end at the same screen with a
  // warning.
  const std::vector<Case> cases = {
      {5, 2, 2, "LoadingPicture2", 0},
      {1, 2, 0, "LoadingPicture0", 0},
      {5, -1, LastLoadingScreen::kDefault, "DefaultScreen", 0},
      // Outside the five: the default screen, and one line about it.
      {5, 7, LastLoadingScreen::kDefault, "DefaultScreen", 1},
      {5, -4, LastLoadingScreen::kDefault, "DefaultScreen", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pictures) + " pictures, picture " + std::to_string(c.requested));
    // A new world for each case, because the shortened picture list would otherwise reach the next
    // one.
    RestartWorld();
    game::RegisterScenes(world());
    world().LoadScene("Init");
    world().CompletePendingLoads();
    SetUp();
    if (c.pictures == 1) UseOnePicture();
    // Starts after the boot, so that only warnings from this show are counted.
    testing_support::LogCapture log;
    Loading().Show(c.requested, "Next");
    StepUntilScene("Next");
    EXPECT_EQ(Loading().lastLoadingScreen.transition, c.recorded);
    EXPECT_EQ(ScreenName(), c.screen);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings);
  }
}

TEST_F(LoadingScreenTest, EveryScreenShowsAPictureTheCatalogHolds) {
  std::vector<std::string> keys = {game::kLogoPicture, game::kDefaultLoadingPicture};
  for (int i = 0; i < game::kLoadingPictureCount; ++i) keys.push_back(game::LoadingPictureKey(i));
  for (const std::string& key : keys)
    EXPECT_NE(world().Assets().Catalog().Find(key), nullptr) << key;
  // The screen streams its picture in by key, and the screen's group is what fades.
  const engine::GameObject* logo = Loading().ScreenInPlace();
  ASSERT_NE(logo, nullptr);
  const engine::GameObject* picture = logo->FindChild("Picture");
  ASSERT_NE(picture, nullptr);
  const auto* streamed = picture->GetComponent<game::StreamedTextures>();
  ASSERT_NE(streamed, nullptr);
  EXPECT_EQ(streamed->sprite.key, game::kLogoPicture);
  // The picture is decoded on the worker, in real time rather than game time.
  world().Assets().SetWaitForReads(true);
  StepUntil([&] { return streamed->IsReady(); });
  EXPECT_EQ(picture->GetComponent<engine::Image>()->GetSprite().textureKey, game::kLogoPicture);
  EXPECT_FLOAT_EQ(logo->GetComponent<engine::CanvasGroup>()->Alpha(), Loading().ScreenOpacity());
}

TEST_F(LoadingScreenTest, AFailedOrLatePictureGivesWayToTheDefaultScreenAndALateOneNeverComes) {
  struct Case {
    const char* name;
    bool fails;
    double lateBy;
    double switchAfter;  // seconds from the show to the switch
  };
  // The shortest time from a show to its switch: 0.75 s of fade plus half a second fully covered,
  // 1.25 s. A failed picture costs no more than that, while a late one first uses up a wait of 10
  // s, so its switch comes at 11.25 s.
  const double cover = game::LoadingScreen::kFadeSeconds + 0.5;
  const std::vector<Case> cases = {
      {"failed", true, 0.0, cover},
      {"late", false, 12.0, 10.0 + cover},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    game::RegisterScenes(world());
    world().LoadScene("Init");
    world().CompletePendingLoads();
    SetUp();
    const std::string picture = game::LoadingPictureTemplate(2);
    if (c.fails) world().Assets().Catalog().SetFailure(picture);
    if (c.lateBy > 0.0) world().Assets().Catalog().SetDelay(picture, {.seconds = c.lateBy});
    testing_support::LogCapture log;
    const double shown = Time();
    Loading().Show(2, "Next");
    StepUntilScene("Next");
    EXPECT_NEAR(Time() - shown, c.switchAfter, 0.1);
    EXPECT_EQ(ScreenName(), "DefaultScreen") << "the switch is covered all the same";
    EXPECT_FLOAT_EQ(Loading().ScreenOpacity(), 1.0f);
    EXPECT_EQ(Loading().lastLoadingScreen.transition, LastLoadingScreen::kDefault);
    EXPECT_TRUE(log.Contains("the default screen covers instead"));
    // The late picture is due 12 s after the show, when the switch at 11.25 s is already over; by
    // 13 s it would have appeared if it were going to.
    StepUntil([&] { return Time() - shown > 13.0; });
    EXPECT_EQ(Loading().Owner().FindChild("LoadingPicture2"), nullptr)
        << "a late picture is let go, not put up over what came next";
  }
}

// The screen in place is reused by the index requested, not by the picture that index leads to.
// Requests 0 and 3 both end at picture 0 here, yet only the repeated 0 keeps the object; 3 brings
// a new one of the same name.
TEST_F(LoadingScreenTest, ALonePictureAskedForUnderAnotherIndexIsStreamedAgain) {
  UseOnePicture();
  Loading().Show(0, "Next");
  StepUntilScene("Next");
  const engine::GameObject* first = Loading().ScreenInPlace();
  Loading().Show(0, "Titlescreen");
  EXPECT_EQ(Loading().ScreenInPlace(), first) << "the same screen stays in place";
  StepUntilScene("Titlescreen");
  StepUntil([&] { return !Loading().isShowing && !Loading().IsFading(); });
  Loading().Show(3, "Next");
  Step(2);
  EXPECT_NE(Loading().ScreenInPlace(), first);
  EXPECT_EQ(ScreenName(), "LoadingPicture0");
}

TEST_F(LoadingScreenTest, FadesSampledAtFramesEndExactlyAndTheSwitchFollowsHalfASecondLater) {
  // Linear, so each frame's value can be read off; the curve overshoots at its
  // end, where the fade must still land on exactly 1 and 0.
  Loading().curve = engine::AnimationCurve({{0.0f, 0.0f, engine::KeyInterpolation::Linear},
                                            {1.0f, 1.0f, engine::KeyInterpolation::Linear},
                                            {1.2f, 1.3f, engine::KeyInterpolation::Linear}});
  Loading().Show(0, "Next");
  Step();  // the picture is streamed in
  ASSERT_TRUE(Loading().IsFading());
  EXPECT_TRUE(Loading().CanvasEnabled());
  EXPECT_TRUE(Loading().CatchesInput());
  std::vector<float> opacity;
  // Each sample is taken before its step, so opacity[n] is the value n frames into the fade:
  // opacity[15] is 0.5 s of 0.75 s, about 0.667. At frame 23, 0.767 s have passed and the curve
  // read at 1.022 would give about 1.033, so the end value cannot simply be sampled from it.
  for (int frame = 0; frame < 24; ++frame) {
    opacity.push_back(Loading().ScreenOpacity());
    Step();
  }
  EXPECT_FLOAT_EQ(opacity[0], 0.0f);
  EXPECT_NEAR(opacity[3], 0.1f / 0.75f, 1e-4f);
  EXPECT_NEAR(opacity[15], 0.5f / 0.75f, 1e-4f);
  EXPECT_NEAR(opacity[22], (22.0f / 30.0f) / 0.75f, 1e-4f);
  EXPECT_FLOAT_EQ(opacity[23], 1.0f) << "0.75 s reached: the exact end value";
  EXPECT_EQ(world().ActiveSceneName(), "Titlescreen");
  int waited = 0;
  // The limit turns a switch that never comes into a failed expectation instead of an endless
  // loop.
  while (world().ActiveSceneName() != "Next" && waited < 60) {
    Step();
    ++waited;
  }
  // The last step of the sampling loop was already one frame past the end of the fade, hence 14
  // here for 15 in all.
  EXPECT_EQ(waited, 14) << "15 frames, half a second, after the fade reached 1";

  Loading().Hide();
  EXPECT_FALSE(Loading().CatchesInput()) << "input goes through at once";
  // After 22 frames, 0.733 s, about 0.022 is left; the next frame passes 0.75 s and ends the fade
  // at exactly 0, and only then does the canvas go off.
  Step(22);
  EXPECT_NEAR(Loading().ScreenOpacity(), 1.0f - (22.0f / 30.0f) / 0.75f, 1e-4f);
  EXPECT_TRUE(Loading().CanvasEnabled());
  Step();
  EXPECT_FLOAT_EQ(Loading().ScreenOpacity(), 0.0f);
  EXPECT_FALSE(Loading().CanvasEnabled());
  EXPECT_FALSE(Loading().IsFading());
}

TEST_F(LoadingScreenTest, AShowWhileShowingSwitchesAtOnceAndAHideWhileHiddenDoesNothing) {
  Loading().Hide();
  EXPECT_FALSE(Loading().IsFading());
  Loading().Show(1, "Next");
  StepUntilScene("Next");
  Loading().Show(1, "Titlescreen");
  // One frame is enough here, against the 1.25 s a show from hidden takes.
  Step();
  EXPECT_EQ(world().ActiveSceneName(), "Titlescreen") << "no second fade, no half-second wait";
}

TEST_F(LoadingScreenTest, ShowImmediatelyOverAHiddenOverlayCoversTheSwitchHome) {
  world().LoadScene("Next");
  Step();
  ASSERT_FALSE(Loading().isShowing);
  Loading().ShowImmediately();
  EXPECT_TRUE(Loading().isShowing);
  EXPECT_TRUE(Loading().CanvasEnabled());
  EXPECT_TRUE(Loading().CatchesInput());
  EXPECT_FLOAT_EQ(Loading().ScreenOpacity(), 1.0f);
  Step();
  // No scene was named: ShowImmediately itself leads to the title scene.
  EXPECT_EQ(world().ActiveSceneName(), "Titlescreen");
}

TEST_F(LoadingScreenTest, TheLoadingWordReadsOnTheLogoAndOnEveryPicture) {
  // The logo's cream and a night sky: on grounds this far apart only an outline
  // that counts lets the word read on both.
  const engine::Color cream{1.0f, 0.96f, 0.86f, 1.0f};
  const engine::Color night{0.1f, 0.12f, 0.3f, 1.0f};
  for (const char* path : {"LoadingScreen/LoadingIcon", "TransitionGame/LoadingIcon"}) {
    const engine::GameObject* icon = engine::FindWidget(world(), path);
    ASSERT_NE(icon, nullptr) << path;
    const auto& text = *icon->GetComponent<engine::TextWidget>();
    for (const engine::Color ground : {cream, night})
      EXPECT_GE(testing_support::TextContrast(text, ground), testing_support::kTextContrast)
          << path;
  }
}

TEST_F(LoadingScreenTest, EachDifficultysPictureWearsItsTagInItsColour) {
  for (int d = 0; d < game::kLoadingPictureCount; ++d) {
    const game::Difficulty& row = game::ClampedDifficulty(d);
    SCOPED_TRACE(row.name);
    const engine::CatalogEntry* entry =
        world().Assets().Catalog().Find(game::LoadingPictureTemplate(d));
    ASSERT_NE(entry, nullptr);
    // Built straight from the catalog's template, so no show or fade is needed to inspect it.
    engine::GameObject& screen = entry->objectTemplate->Instantiate(world());
    const engine::GameObject* tag = screen.FindChild("Difficulty");
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->GetComponent<engine::Image>()->GetColor(), row.color);
    const auto* caption = tag->FindChild("Caption")->GetComponent<engine::TextWidget>();
    EXPECT_EQ(caption->Text(), row.name);
    // The tag's colour is the ground here, so a changed row colour has to suit the caption and the
    // pips as well.
    EXPECT_GE(testing_support::TextContrast(*caption, row.color), testing_support::kTextContrast);
    // Difficulty d has the pips 0 to d: difficulty 2 wears Pip0, Pip1 and Pip2, and the check
    // after the loop makes sure there is no Pip3.
    for (int pip = 0; pip <= d; ++pip) {
      const engine::GameObject* dot = tag->FindChild("Pip" + std::to_string(pip));
      ASSERT_NE(dot, nullptr) << pip;
      EXPECT_GE(
          testing_support::ContrastRatio(dot->GetComponent<engine::Image>()->GetColor(), row.color),
          testing_support::kGraphicContrast);
    }
    EXPECT_EQ(tag->FindChild("Pip" + std::to_string(d + 1)), nullptr) << "one pip per step";
  }
}

}  // namespace
