/*
 * Drives a horizontal scroll view with a simulated finger and checks its normalized position,
 * where 0 shows the content's left end and 1 its right end. Build sets up the widgets and
 * subscribes to the button's clicks and the view's changes; Swipe then feeds touches one frame at
 * a time. One test scrolls content wider than the viewport, the other tries content that fits and
 * then taps the button.
 */
#include "engine/ui/scroll_view.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input_system.h"

#include "tests/engine/ui/ui_test_support.h"

namespace {

using engine::Vector2;

// A 600-wide viewport at the screen's centre over content of a given width,
// whose left edge starts at the viewport's; a button sits on the content.
class ScrollViewTest : public ui_tests::UiFixture {
 protected:
  void Build(float contentWidth) {
    engine::GameObject& root = engine::CreateCanvas(world(), "Levels").Owner();
    engine::Image& viewportImage = ImageAt(root, "Viewport", {600, 300});
    scroll = &viewportImage.Owner().AddComponent<engine::ScrollView>();
    content = &engine::CreateRect(viewportImage.Owner(), "Content");
    // Anchor and pivot both sit at the middle of the left edge, so an unscrolled content starts at
    // the viewport's left edge, 960 - 300 = 660.
    content->SetAnchors({0, 0.5f}, {0, 0.5f});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({contentWidth, 300});
    scroll->SetContent(content);
    level = &ButtonAt(content->Owner(), "Level1", {160, 160});
    level->Owner().GetComponent<engine::RectTransform>()->SetAnchors({0, 0.5f}, {0, 0.5f});
    level->Owner().GetComponent<engine::RectTransform>()->SetAnchoredPosition({100, 0});
    clicks = level->onClick.Subscribe([this] { ++levelClicks; });
    changes = scroll->onValueChanged.Subscribe([this](float v) { values.push_back(v); });
    Step();
  }
  // A finger from one point to another in steps of one frame each.
  void Swipe(Vector2 from, Vector2 to, int steps = 4) {
    world().Input().TouchDown(0, from);
    Step();
    for (int i = 1; i <= steps; ++i) {
      // The last step has i equal to steps, so the finger reaches the end point before it lifts.
      world().Input().TouchMove(
          0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      Step();
    }
    world().Input().TouchUp(0);
    Step();
  }

  engine::ScrollView* scroll = nullptr;
  engine::RectTransform* content = nullptr;
  engine::Button* level = nullptr;
  int levelClicks = 0;
  std::vector<float> values;
  // The callbacks write to levelClicks and values. Members are destroyed in reverse order, so the
  // connections go before the vector does.
  engine::ScopedConnection clicks;
  engine::ScopedConnection changes;
};

TEST_F(ScrollViewTest, ADragFollowsTheFingerWithinTheContentsBounds) {
  Build(1800);  // 1200 to scroll
  EXPECT_FLOAT_EQ(scroll->ScrollableWidth(), 1200.0f);
  struct Move {
    const char* name;
    float dx;
    float expected;
  };
  // Each drag starts from where the last one ended: 300 / 1200 = 0.25, then 900 / 1200 = 0.75. The
  // last two overshoot and are held at the ends. The full distance counts, with nothing taken off
  // for the drag threshold.
  const Move moves[] = {
      {"left by 300", -300, 0.25f},
      {"left by 600 more", -600, 0.75f},
      {"far left stops at the right end", -2000, 1.0f},
      {"far right stops at the left end", 5000, 0.0f},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.name);
    // Emptied so that the last value can only come from this drag.
    values.clear();
    Swipe({960, 540}, {960 + m.dx, 540});
    EXPECT_NEAR(scroll->NormalizedPosition(), m.expected, 1e-4f);
    ASSERT_FALSE(values.empty()) << "each drag tells its listeners";
    EXPECT_NEAR(values.back(), m.expected, 1e-4f);
  }
  EXPECT_EQ(levelClicks, 0) << "a drag that began on a button does not click it";
  scroll->SetNormalizedPosition(2.0f);
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition(), 1.0f);
  // The viewport's right edge is at 960 + 300 = 1260.
  EXPECT_NEAR(content->ScreenRect().Max().x, 1260.0f, 1e-3f) << "right edges together";
}

TEST_F(ScrollViewTest, ContentThatFitsDoesNotMoveAndATapStillClicks) {
  Build(400);
  // Content narrower than the viewport gives 0, not 400 - 600 = -200.
  EXPECT_EQ(scroll->ScrollableWidth(), 0.0f);
  Swipe({960, 540}, {660, 540});
  EXPECT_EQ(scroll->NormalizedPosition(), 0.0f);
  EXPECT_NEAR(content->ScreenRect().x, 660.0f, 1e-3f);
  const Vector2 at = CentreOf(*level);
  Swipe(at, at + Vector2{5, 0}, 1);  // within the drag threshold
  EXPECT_EQ(levelClicks, 1);
}

}  // namespace
