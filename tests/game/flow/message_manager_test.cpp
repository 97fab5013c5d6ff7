// The message popup: one message at a time, its colour, and its fades sampled at
// frames.

#include "game/flow/message_manager.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/world.h"

#include "tests/support/world_fixture.h"

namespace {

using game::MessageManager;

class MessageManagerTest : public testing_support::WorldFixture {
 protected:
  // The scene must be open before an object can be made in it. The manager is the only object
  // these tests add, so no boot or loading screen takes part.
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
  // With the 30 frames above this is 5 s, past the 4.5 s a message takes: 4 s until its fade out,
  // then 0.5 s of fading.
  Step(4 * 30);
  ASSERT_FALSE(Messages().isBusy);
  Messages().ShowMessage("third", true);
  EXPECT_EQ(Messages().Text(), "third");
  // Long enough for the third to finish as well. Its text stays after the banner has gone, so a
  // kept second message would show here by replacing it.
  Step(5 * 30);
  EXPECT_EQ(Messages().Text(), "third") << "nothing of the second was kept for later";

  // Two in the same frame: only the first shows.
  Messages().ShowMessage("fourth", false);
  Messages().ShowMessage("fifth", true);
  Step();
  EXPECT_EQ(Messages().Text(), "fourth");
}

TEST_F(MessageManagerTest, TheColourIsSetBeforeTheBannerComesIn) {
  for (const bool error : {true, false}) {
    // Each colour is checked on a new manager. The fixture's own belongs to the world just
    // replaced, so the local one is used.
    RestartWorld();
    OpenEmptyScene();
    MessageManager& messages =
        world().CreateObject("MessageManager").AddComponent<MessageManager>();
    messages.ShowMessage("text", error);
    EXPECT_EQ(messages.BackgroundColor(), error ? messages.red : messages.green);
    EXPECT_FLOAT_EQ(messages.BannerOpacity(), 0.0f);
  }
}

TEST_F(MessageManagerTest, TheBannerFadesInAndLeavesFourSecondsAfterItCameIn) {
  Messages().ShowMessage("A longer message that takes no longer to leave", true);
  std::vector<float> opacity;
  // Each value is read before its step, so opacity[n] is n frames after the message was shown. The
  // 137 samples run one frame past the end at 135.
  for (int frame = 0; frame <= 4 * 30 + 16; ++frame) {
    opacity.push_back(Messages().BannerOpacity());
    Step();
  }
  EXPECT_FLOAT_EQ(opacity[0], 0.0f);
  EXPECT_NEAR(opacity[6], 0.2f / MessageManager::kFadeSeconds, 1e-4f);
  EXPECT_FLOAT_EQ(opacity[15], 1.0f);
  EXPECT_FLOAT_EQ(opacity[119], 1.0f);
  EXPECT_FLOAT_EQ(opacity[120], 1.0f) << "the fade out starts four seconds in";
  // Six frames into the fade out, 0.2 s. The four seconds count from the moment of showing, not
  // from the end of the fade in, so the fade out runs from frame 120 to 135.
  EXPECT_NEAR(opacity[126], 1.0f - 0.2f / MessageManager::kFadeSeconds, 1e-4f);
  EXPECT_FLOAT_EQ(opacity[135], 0.0f);
  EXPECT_FALSE(Messages().IsVisible());
}

}  // namespace
