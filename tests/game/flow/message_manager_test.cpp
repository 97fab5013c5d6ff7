// The message popup: one message at a time, its colour, and its banner's slide
// sampled at frames.

#include "game/flow/message_manager.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widget_factory.h"

#include "tests/support/world_fixture.h"

namespace {

using game::MessageManager;

// Holds a manager alone, with no banner attached, so these tests cover the text, colour and busy
// rules without any layout. A message occupies the popup for 4 s, which is 120 steps.
class MessageManagerTest : public testing_support::WorldFixture {
 protected:
  MessageManagerTest() {
    OpenEmptyScene();
    messages_ = world().CreateObject("MessageManager").AddComponent<MessageManager>();
  }
  MessageManager& Messages() { return *messages_; }

 private:
  engine::Ref<MessageManager> messages_;
};

TEST_F(MessageManagerTest, AMessageDroppedWhileAnotherShowsAndOneAfterItIsShown) {
  Messages().ShowMessage("first", false);
  Step(30);
  Messages().ShowMessage("second", true);
  EXPECT_EQ(Messages().Text(), "first") << "dropped, not queued";
  EXPECT_FALSE(Messages().IsError());
  // With the 30 frames before, 5 s have passed since the first message, so its 4 s are over and
  // the popup is free for the third.
  Step(4 * 30);
  ASSERT_FALSE(Messages().isBusy);
  Messages().ShowMessage("third", true);
  EXPECT_EQ(Messages().Text(), "third");
  Step(5 * 30);
  EXPECT_EQ(Messages().Text(), "third") << "nothing of the second was kept for later";

  // Two in the same frame: only the first shows.
  Messages().ShowMessage("fourth", false);
  // No frame runs between the two calls, so the first must claim the popup within its own call for
  // this one to be dropped.
  Messages().ShowMessage("fifth", true);
  Step();
  EXPECT_EQ(Messages().Text(), "fourth");
}

TEST_F(MessageManagerTest, TheColourIsSetBeforeTheBannerComesIn) {
  for (const bool error : {true, false}) {
    // The new world leaves the fixture's own manager behind, so the loop works with a local one.
    RestartWorld();
    OpenEmptyScene();
    MessageManager& messages =
        world().CreateObject("MessageManager").AddComponent<MessageManager>();
    messages.ShowMessage("text", error);
    // Read without a step in between: the call itself sets the colour while the banner is still
    // invisible, so the wrong one is not seen.
    EXPECT_EQ(messages.BackgroundColor(), error ? messages.red : messages.green);
    EXPECT_FALSE(messages.IsVisible());
  }
}

// The banner as the boot scene lays it out: along the top edge, 200 high.
class MessageBannerTest : public testing_support::WorldFixture {
 protected:
  // Anchored to both upper corners and 240 units narrower than the canvas, the banner hangs from
  // its top edge. The out position lifts it by its own height of 200, which puts its bottom edge
  // on the top of the screen.
  MessageBannerTest() {
    OpenEmptyScene();
    engine::Canvas& canvas = engine::CreateCanvas(world(), "MessageManager");
    engine::RectTransform& banner = engine::CreateRect(canvas.Owner(), "Banner");
    banner.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    banner.SetPivot({0.5f, 1.0f});
    banner.SetSizeDelta({-240.0f, 200.0f});
    banner.Owner().AddComponent<engine::CanvasGroup>();
    banner_ = banner;
    messages_ = canvas.Owner().AddComponent<MessageManager>();
    messages_->banner = banner;
    messages_->outPosition = {0.0f, 200.0f};
    Step();
  }
  MessageManager& Messages() { return *messages_; }
  // The banner's top and bottom edges on the screen, in pixels from the bottom.
  float Top() { return banner_->ScreenRect().Max().y; }
  float Bottom() { return banner_->ScreenRect().y; }
  float Opacity() { return banner_->GetComponent<engine::CanvasGroup>()->Alpha(); }

 private:
  engine::Ref<engine::RectTransform> banner_;
  engine::Ref<MessageManager> messages_;
};

TEST_F(MessageBannerTest, TheBannerSlidesInStaysAndLeavesFourSecondsAfterItCameIn) {
  const auto screenTop = static_cast<float>(engine::Screen::Height());
  // Reference units to pixels: the canvas is 1920 wide.
  const float perUnit = static_cast<float>(engine::Screen::Width()) / 1920.0f;
  const float inPlace = screenTop - 48.0f * perUnit;
  EXPECT_GE(Bottom(), screenTop) << "out of sight above the top edge before any message";
  EXPECT_EQ(Opacity(), 0.0f);

  Messages().ShowMessage("A longer message that takes no longer to leave", true);
  struct Sample {
    float bottom;
    float top;
    bool visible;
  };
  std::vector<Sample> at;
  // Sampled before each step, at[n] is n frames after the message: 15 is the end of the slide in,
  // 120 the start of the way out and 135 its end, so the loop has to run past 135.
  for (int frame = 0; frame <= 4 * 30 + 16; ++frame) {
    at.push_back({Bottom(), Top(), Messages().IsVisible()});
    Step();
  }
  EXPECT_GE(at[0].bottom, screenTop - 0.01f);
  // Under way at 7 frames: partly on the screen, as far as the easing says.
  const float outOfSight = screenTop + 200.0f * perUnit;
  EXPECT_LT(at[7].bottom, screenTop);
  EXPECT_GT(at[7].top, inPlace + 1.0f);
  // The slide takes 15 frames, so 7 of them put the curve at 7/15 and the edge that far along,
  // eased, between its two resting heights.
  EXPECT_NEAR(at[7].top,
              outOfSight + (inPlace - outOfSight) * Messages().curve.Evaluate(7.0f / 15.0f), 0.01f);
  for (const int frame : {15, 60, 119, 120}) {
    EXPECT_NEAR(at[static_cast<std::size_t>(frame)].top, inPlace, 0.01f)
        << "in place from 0.5 s until it is sent out at 4 s; frame " << frame;
  }
  EXPECT_GT(at[127].top, inPlace + 1.0f) << "on its way out";
  EXPECT_LT(at[127].bottom, screenTop);
  EXPECT_TRUE(at[127].visible);
  EXPECT_GE(at[135].bottom, screenTop - 0.01f) << "gone above the top edge at 4.5 s";
  EXPECT_FALSE(at[135].visible);
  EXPECT_EQ(Opacity(), 0.0f) << "hidden while out of sight";
}

TEST_F(MessageBannerTest, AMessageSentWhileTheLastOneLeavesTurnsTheBannerBack) {
  Messages().ShowMessage("first", false);
  // Seven frames into the way out. The popup counts as free from the 4 s mark, though the banner
  // is still partly on screen, so the next message is accepted here.
  Step(4 * 30 + 7);
  ASSERT_FALSE(Messages().isBusy);
  const float leaving = Top();
  Messages().ShowMessage("second", false);
  Step();
  EXPECT_LE(Top(), leaving + 0.5f) << "from where it was, without a jump out of sight";
  Step(15);
  EXPECT_EQ(Messages().Text(), "second");
  EXPECT_TRUE(Messages().IsVisible());
}

}  // namespace
