// The story transition's shape: it closes onto its focus over the cover's 0.5 s
// and opens from it over the hide's 1 s, and enlarged its opening holds the whole
// screen, shrunk its cover fills it, at every screen shape from upright to 21:9.

#include "game/flow/transition_shape.h"

#include <array>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widget_paths.h"

#include "game/flow/loading_screen.h"
#include "game/flow/transition_game.h"
#include "game/state/game_manager.h"
#include "tests/support/boot_fixture.h"

namespace {

using game::GameManager;
using game::TransitionGame;
using game::TransitionShape;

// These tests run in the booted game and read the transition's scale and the screen rects of its
// parts, so they check what is drawn and not only what the fade was asked to do.
class TransitionShapeTest : public testing_support::BootFixture {
 protected:
  // Waits until the loading screen is neither showing nor fading, so that each test starts with
  // the title in plain view and no other overlay still running.
  void SetUp() override {
    StepUntilScene("Titlescreen");
    StepUntil([] {
      const game::LoadingScreen& loading = *game::LoadingScreen::current;
      return !loading.isShowing && !loading.IsFading();
    });
  }
  // The screen size is static and outlives the world, so a size set by one test would otherwise
  // carry over into the next.
  void TearDown() override {
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    BootFixture::TearDown();
  }

  TransitionGame& Story() { return *TransitionGame::current; }
  float Scale() { return Story().transition->LocalScale().x; }
  // A part that is not found gives a default rect, so the checks below fail as expectations
  // instead of dereferencing null.
  engine::Rect OnScreen(const std::string& part) {
    engine::GameObject* object = engine::FindWidget(world(), "TransitionGame/Transition/" + part);
    return object ? object->GetComponent<engine::RectTransform>()->ScreenRect() : engine::Rect{};
  }
  // Whether the round opening holds every corner of the screen.
  bool OpeningHoldsTheScreen() {
    const engine::Rect picture = OnScreen("Opening");
    // Only kOpeningShare of the picture's width is the hole itself, so the radius is half of that
    // share and not half of the picture.
    const float radius = picture.width * TransitionShape::kOpeningShare / 2.0f;
    const engine::Vector2 centre{picture.x + picture.width / 2.0f,
                                 picture.y + picture.height / 2.0f};
    const auto w = static_cast<float>(engine::Screen::Width());
    const auto h = static_cast<float>(engine::Screen::Height());
    // A circle is convex, so holding the four corners means holding the whole screen. At 2560x1080
    // a centred hole needs a radius of at least 1389.2 pixels, half the diagonal; off centre it
    // needs more.
    for (const engine::Vector2 corner : {engine::Vector2{0.0f, 0.0f}, {w, 0.0f}, {0.0f, h}, {w, h}})
      if (std::hypot(corner.x - centre.x, corner.y - centre.y) > radius) return false;
    return true;
  }
  // Whether the panels above and below the opening reach past the screen's corners.
  bool CoverFillsTheScreen() {
    const engine::Rect above = OnScreen("Above");
    const engine::Rect below = OnScreen("Below");
    const auto w = static_cast<float>(engine::Screen::Width());
    const auto h = static_cast<float>(engine::Screen::Height());
    // Screen y grows upwards, so Above must reach the height and Below must reach zero. What is
    // left of the opening must be under 2% of the width, 20.48 pixels at 1024.
    return above.x <= 0.0f && above.Max().x >= w && above.Max().y >= h && below.x <= 0.0f &&
           below.Max().x >= w && below.y <= 0.0f && OnScreen("Opening").width < 0.02f * w;
  }
  // Level and difficulty are static too, so they are set here and not taken from whatever ran
  // before.
  void Start() {
    GameManager::level = 0;
    GameManager::difficulty = 0;
    Story().FadeIn(0, false, true);
  }
};

TEST_F(TransitionShapeTest, ItClosesOntoItsFocusOverTheCoverAndOpensFromItOverTheHide) {
  Start();
  EXPECT_TRUE(Story().ShapeShown());
  EXPECT_FLOAT_EQ(Scale(), TransitionShape::kEnlarged) << "open at the start";
  EXPECT_TRUE(OpeningHoldsTheScreen()) << "nothing of the title is covered yet";
  // The cover's 0.5 s is 15 steps, so 7 steps lie at 7/15 of it, just short of the middle.
  Step(7);
  const float closing = Story().curve.Evaluate(7.0f / 15.0f);
  // The scale runs from 15 down to 0.1 along the transition's own curve: a curve value of 0.5
  // would give 15 - 7.45 = 7.55.
  EXPECT_NEAR(Scale(), 15.0f + (0.1f - 15.0f) * closing, 1e-3f) << "half way at 0.25 s";
  EXPECT_FALSE(OpeningHoldsTheScreen());
  // 0.5 s, and the frame on which the cover's fade hands back to the transition.
  Step(9);
  EXPECT_NEAR(Scale(), TransitionShape::kShrunk, 1e-5f) << "closed as the cover is whole";
  EXPECT_FLOAT_EQ(Story().lastFade->GetColor().a, 1.0f);
  EXPECT_FALSE(Story().ShapeShown()) << "the story comes in over the cover, not under the shape";

  StepUntil([&] { return Story().ReadyToSkip(); });
  Story().Hide();
  EXPECT_TRUE(Story().ShapeShown());
  // Read before any step: Hide itself must set the shape closed and clear the fader, or a frame
  // could show neither of them covering the story.
  EXPECT_FLOAT_EQ(Scale(), TransitionShape::kShrunk) << "closed as it takes over the cover";
  EXPECT_FLOAT_EQ(Story().fader->GetColor().a, 0.0f);
  Step();
  EXPECT_TRUE(CoverFillsTheScreen());
  // With the step above this makes 15 of the hide's 30, so the curve is read at exactly one half.
  // The shape is then between its two ends, neither covering the screen nor holding it.
  Step(14);
  const float opening = Story().curve.Evaluate(15.0f / 30.0f);
  EXPECT_NEAR(Scale(), 0.1f + (15.0f - 0.1f) * opening, 1e-3f) << "half way at 0.5 s";
  EXPECT_FALSE(CoverFillsTheScreen());
  EXPECT_FALSE(OpeningHoldsTheScreen());
  StepUntil([&] { return !Story().IsFading(); });
  EXPECT_FLOAT_EQ(Scale(), TransitionShape::kEnlarged) << "open when the overlay has gone";
  EXPECT_FALSE(Story().ShapeShown());
}

TEST_F(TransitionShapeTest, OpenItHoldsAndClosedItCoversEveryScreenShape) {
  struct Case {
    int width;
    int height;
  };
  for (const Case c : {Case{1024, 768}, Case{1280, 720}, Case{2400, 1080}, Case{2560, 1080},
                       Case{768, 1024}, Case{1080, 2400}}) {
    engine::Screen::SetSize(c.width, c.height);
    // The scale is set by hand, so the two ends are checked at each size without a fade or its
    // curve.
    Story().transition->SetLocalScale({TransitionShape::kEnlarged, TransitionShape::kEnlarged});
    Step();
    EXPECT_TRUE(OpeningHoldsTheScreen()) << c.width << "x" << c.height;
    Story().transition->SetLocalScale({TransitionShape::kShrunk, TransitionShape::kShrunk});
    Step();
    EXPECT_TRUE(CoverFillsTheScreen()) << c.width << "x" << c.height;
  }
}

}  // namespace
