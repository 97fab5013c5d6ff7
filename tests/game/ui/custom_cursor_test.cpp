// The hand pointer over pressable widgets, and the arrow everywhere else.

#include "game/ui/custom_cursor.h"

#include <gtest/gtest.h>

#include "engine/input/input_system.h"

#include "tests/engine/ui/ui_test_support.h"

namespace {

using engine::PointerCursor;

// The pointer cursor is static, so it outlives the world of a single test. Setting the arrow
// before the canvas is built and again after teardown keeps a hand left by one test out of the
// next.
class CustomCursorTest : public ui_tests::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    PointerCursor::SetArrow();
    engine::GameObject& root = engine::CreateCanvas(world(), "Menu").Owner();
    play_ = &ImageAt(root, "Play", {200, 160}, {-300, 0}).Owner();
    cursor_ = &play_->AddComponent<game::CustomCursor>();
    Step();
  }
  void TearDown() override {
    UiFixture::TearDown();
    PointerCursor::SetArrow();
  }
  void MoveTo(engine::Vector2 at) {
    // MouseMove only feeds the input; the step after it gives the widgets a frame in which to
    // notice the pointer.
    world().Input().MouseMove(at);
    Step();
  }

  engine::GameObject* play_ = nullptr;
  game::CustomCursor* cursor_ = nullptr;
};

TEST_F(CustomCursorTest, TheHandShowsOverTheWidgetAndTheArrowReturnsWhenThePointerLeaves) {
  MoveTo(CentreOf(*cursor_));
  ASSERT_FALSE(PointerCursor::IsArrow());
  EXPECT_EQ(PointerCursor::Current().picture, PointerCursor::Hand());
  EXPECT_EQ(PointerCursor::Current().hotSpot, PointerCursor::kHandHotSpot);
  MoveTo({1700, 900});
  EXPECT_TRUE(PointerCursor::IsArrow());
  EXPECT_EQ(PointerCursor::Current().hotSpot, PointerCursor::kHandHotSpot) << "same hot spot";
}

TEST_F(CustomCursorTest, SwitchingTheObjectOffUnderThePointerRestoresTheArrow) {
  MoveTo(CentreOf(*cursor_));
  ASSERT_FALSE(PointerCursor::IsArrow());
  play_->SetActive(false);
  // No step comes before this check, so the arrow has to return inside SetActive itself and not a
  // frame later.
  EXPECT_TRUE(PointerCursor::IsArrow());
}

TEST(HandCursorTest, TheHandIsOpaqueAtItsFingertipAndClearInItsCorners) {
  const auto hand = PointerCursor::Hand();
  ASSERT_EQ(hand->width, PointerCursor::kHandSize);
  const auto alphaAt = [&](int x, int y) {
    // Pixels lie row by row at four bytes each with alpha last, so (31, 0) reads byte 31 * 4 + 3 =
    // 127.
    return hand->pixels[(static_cast<std::size_t>(y) * hand->width + x) * 4 + 3];
  };
  const auto tipX = static_cast<int>(PointerCursor::kHandHotSpot.x);
  EXPECT_EQ(alphaAt(tipX, 3), 255) << "the finger is there just below the hot spot";
  EXPECT_EQ(alphaAt(0, 0), 0);
  EXPECT_EQ(alphaAt(31, 0), 0);
}

}  // namespace
