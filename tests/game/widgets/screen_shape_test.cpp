// The canvas at every shape of screen, and a layout that follows the device as
// it turns.

#include "game/widgets/screen_shape.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widget_factory.h"

#include "game/widgets/custom_canvas_sizer.h"
#include "game/widgets/widget_kit.h"
#include "tests/support/world_fixture.h"

namespace {

using engine::Vector2;
using game::widgets::CustomCanvasSizer;

class ScreenShapeTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override { OpenEmptyScene(); }
  void TearDown() override {
    WorldFixture::TearDown();
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
  }

  engine::Canvas& SizedCanvas() {
    engine::Canvas& canvas = engine::CreateCanvas(world(), "Canvas");
    canvas.Owner().AddComponent<CustomCanvasSizer>();
    return canvas;
  }
};

// The whole reference is on screen at every shape; the spare room is extra canvas.
TEST_F(ScreenShapeTest, TheCanvasHoldsItsWholeReferenceAtEveryShape) {
  struct Case {
    int width, height;
    Vector2 canvas;
  };
  const std::vector<Case> cases = {
      {1280, 720, {1920.0f, 1080.0f}},  {1920, 1080, {1920.0f, 1080.0f}},
      {2400, 1080, {2400.0f, 1080.0f}}, {2560, 1080, {2560.0f, 1080.0f}},
      {1024, 768, {1920.0f, 1440.0f}},  {800, 480, {1920.0f, 1152.0f}},
      {1000, 1000, {1920.0f, 1920.0f}}, {768, 1024, {1080.0f, 1440.0f}},
      {1080, 2400, {1080.0f, 2400.0f}}, {1000, 1050, {1371.43f, 1440.0f}},
  };
  engine::Canvas& canvas = SizedCanvas();
  for (const Case& c : cases) {
    engine::Screen::SetSize(c.width, c.height);
    const Vector2 size = canvas.Size();
    EXPECT_NEAR(size.x, c.canvas.x, 0.5f) << c.width << "x" << c.height;
    EXPECT_NEAR(size.y, c.canvas.y, 0.5f) << c.width << "x" << c.height;
  }
}

// A widget with an upright place takes it when the device turns and its wide one
// back when it turns again; a relayout runs once per turn, not every frame.
TEST_F(ScreenShapeTest, AnUprightPlaceFollowsEachTurnOfTheScreen) {
  engine::Canvas& canvas = SizedCanvas();
  engine::RectTransform& play = game::widgets::Place(canvas.Owner(), "Play", game::widgets::kCentre,
                                                     {300.0f, 20.0f}, {620.0f, 200.0f});
  game::widgets::Upright(play, game::widgets::kBottom, {0.0f, 400.0f}, {800.0f, 240.0f});
  int relayouts = 0;
  game::widgets::OnEveryShape(play.Owner(),
                              [&relayouts](game::widgets::ScreenShape) { ++relayouts; });
  EXPECT_EQ(relayouts, 1) << "the shape of today is laid out at once";

  const auto expectPlaced = [&play](Vector2 anchor, Vector2 at, Vector2 size, const char* when) {
    EXPECT_EQ(play.AnchorMin(), anchor) << when;
    EXPECT_EQ(play.AnchorMax(), anchor) << when;
    EXPECT_EQ(play.AnchoredPosition(), at) << when;
    EXPECT_EQ(play.SizeDelta(), size) << when;
  };
  Step(3);
  expectPlaced(game::widgets::kCentre, {300.0f, 20.0f}, {620.0f, 200.0f}, "wide");
  engine::Screen::SetSize(768, 1024);
  Step();
  expectPlaced(game::widgets::kBottom, {0.0f, 400.0f}, {800.0f, 240.0f}, "turned upright");
  Step(3);
  engine::Screen::SetSize(2400, 1080);
  Step();
  expectPlaced(game::widgets::kCentre, {300.0f, 20.0f}, {620.0f, 200.0f}, "turned back");
  EXPECT_EQ(relayouts, 3) << "one relayout at the start and one at each turn";
}

}  // namespace
