// The global input manager: the events each device gives in a frame and their
// order, the device-family test and who gets touch simulation, and a click under
// touch simulation acting once.

#include "game/input/global_input_manager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/scene/world.h"

#include "tests/support/world_fixture.h"

namespace {

using engine::InputDeviceKind;
using engine::MouseButton;
using engine::Vector2;
using game::GlobalInputManager;
using game::SystemDescription;

using Events = std::vector<std::string>;

// Stands for a plain desktop: mobile is false, and the table in ChromebookLikeTest expects this
// text not to count as Chromebook-like.
const SystemDescription kDesktop{"Linux 6.1.0 x86_64 (Debian GNU/Linux 12)", false};

// The casts drop any fraction, so 9.7 would print as 9. The tests use whole coordinates, which
// makes the text exact.
std::string At(Vector2 v) {
  return std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y));
}

// Turns the manager's events into a list of strings that tests compare as a whole, so a surplus
// event or a wrong order fails as surely as an absent one. The handlers hold this fixture's
// address and write to its event list.
class GlobalInputManagerTest : public testing_support::WorldFixture {
 protected:
  GlobalInputManagerTest() { OpenEmptyScene(); }

  engine::InputSystem& Input() { return world().Input(); }

  // Subscribes before returning, so the manager's next frame is already recorded. The argument
  // decides whether the manager sees a desktop or a mobile system.
  GlobalInputManager& MakeManager(SystemDescription system = kDesktop) {
    GlobalInputManager& manager =
        world().CreateObject("GlobalInputManager").AddComponent<GlobalInputManager>(system);
    Listen(manager);
    return manager;
  }

  // Every event the manager fires, in order, by name.
  void Listen(GlobalInputManager& m) {
    // The name is captured by value because the handler runs long after this helper has returned.
    // A press at (10, 20) is recorded as "down 10,20".
    const auto vector = [this](engine::InputEvent& event, std::string name) {
      connections.emplace_back(
          event.Subscribe([this, name](Vector2 v) { events.push_back(name + " " + At(v)); }));
    };
    const auto plain = [this](engine::Event<>& event, std::string name) {
      connections.emplace_back(event.Subscribe([this, name] { events.push_back(name); }));
    };
    // The order of these subscriptions does not shape the recorded list: each handler has its own
    // event and appends when that event fires.
    vector(m.MousePositionEvent, "mouse");
    vector(m.MouseRightButtonDownEvent, "right-down");
    vector(m.MouseRightButtonUpEvent, "right-up");
    vector(m.PointerDownEvent, "down");
    vector(m.PointerDeltaEvent, "delta");
    vector(m.PointerUpEvent, "up");
    plain(m.ArrowLeftEvent, "left");
    plain(m.ArrowRightEvent, "right");
    plain(m.ArrowUpEvent, "up-arrow");
    plain(m.ArrowDownEvent, "down-arrow");
    // The "-held" names keep the events repeated while an arrow is down apart from the single one
    // at the press.
    plain(m.ArrowLeftContinuousEvent, "left-held");
    plain(m.ArrowRightContinuousEvent, "right-held");
    plain(m.ArrowUpContinuousEvent, "up-arrow-held");
    plain(m.ArrowDownContinuousEvent, "down-arrow-held");
    plain(m.LeftShiftEvent, "shift");
    plain(m.SpaceEvent, "space");
  }

  // One frame with the input queued by `queue`; what the manager fired in it.
  template <typename Queue>
  Events Frame(Queue queue) {
    // Clearing first limits the result to this frame; whatever was recorded during setup or a bare
    // Step() is dropped.
    events.clear();
    queue(Input());
    Step();
    return events;
  }

  Events events;
  std::vector<engine::ScopedConnection> connections;
};

using engine::InputSystem;

// Each case pairs a list of frames with a list of expected events. The two must be equally long,
// since expected[i] is read without a bounds check.
TEST_F(GlobalInputManagerTest, EachDeviceFiresItsEventsOnceAndInOrderFrameByFrame) {
  struct Case {
    const char* name;
    bool mouse;
    bool keyboard;
    std::vector<std::function<void(InputSystem&)>> frames;
    std::vector<Events> expected;
  };
  const std::vector<Case> cases = {
      {"a finger",
       false,
       false,
       {[](InputSystem& in) {
          in.TouchDown(0, {10, 20});
        },
        [](InputSystem& in) {
          // The delta is the way since the previous frame: 13 - 10 = 3 and 24 - 20 = 4. The frame
          // after it has no movement and so expects no event.
          in.TouchMove(0, {13, 24});
        },
        [](InputSystem&) {}, [](InputSystem& in) { in.TouchUp(0); }},
       {{"down 10,20"}, {"delta 3,4"}, {}, {"up 13,24"}}},
      {"a finger that moves in the frame it comes down",
       false,
       false,
       {[](InputSystem& in) {
          in.TouchDown(0, {10, 20});
          // Both inputs fall in one frame, so the press is told at the finger's latest place, (30,
          // 20), with no delta then or in the next frame.
          in.TouchMove(0, {30, 20});
        },
        [](InputSystem&) {}},
       {{"down 30,20"}, {}}},
      {"the mouse's left and right buttons",
       true,
       false,
       {[](InputSystem& in) {
          in.MouseMove({5, 6});
        },
        [](InputSystem& in) {
          // Unlike a finger, a mouse that moves and presses in one frame gives a delta as well,
          // counted from the frame before the press: 7 - 5 = 2. Listeners that measure drags must
          // allow for it.
          in.MouseMove({7, 6});
          in.MouseDown(MouseButton::Left);
        },
        [](InputSystem& in) {
          // The delta is (9 - 7, 10 - 6) = (2, 4). The later frames do not move the mouse, yet
          // each still expects its position first, because that event does not wait for movement.
          in.MouseMove({9, 10});
        },
        [](InputSystem& in) { in.MouseUp(MouseButton::Left); },
        [](InputSystem& in) { in.MouseDown(MouseButton::Right); },
        [](InputSystem& in) { in.MouseUp(MouseButton::Right); }},
       {{"mouse 5,6"},
        {"mouse 7,6", "down 7,6", "delta 2,0"},
        {"mouse 9,10", "delta 2,4"},
        {"mouse 9,10", "up 9,10"},
        {"mouse 9,10", "right-down 9,10"},
        {"mouse 9,10", "right-up 9,10"}}},
      {"arrows held, shift and space",
       false,
       true,
       {[](InputSystem& in) {
          in.KeyDown(engine::Key::LeftArrow);
          in.KeyDown(engine::Key::DownArrow);
          // Space is queued before shift but expected after it: the order comes from the manager,
          // not from the order of the key presses.
          in.KeyDown(engine::Key::Space);
          in.KeyDown(engine::Key::LeftShift);
        },
        [](InputSystem& in) { in.KeyUp(engine::Key::DownArrow); },
        [](InputSystem& in) { in.KeyUp(engine::Key::LeftArrow); }},
       {{"left", "left-held", "down-arrow", "down-arrow-held", "shift", "space"},
        {"left-held"},
        {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    OpenEmptyScene();
    // Drops the subscriptions made to the previous case's manager before the new one is listened
    // to.
    connections.clear();
    // Devices are set before the manager is made. A connected mouse would add its position to
    // every frame and spoil the lists of the finger and keyboard cases.
    Input().SetConnected(InputDeviceKind::Mouse, c.mouse);
    Input().SetConnected(InputDeviceKind::Keyboard, c.keyboard);
    MakeManager();
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      EXPECT_EQ(Frame(c.frames[i]), c.expected[i]) << "frame " << i;
    }
  }
}

TEST_F(GlobalInputManagerTest, OnlyTheFirstFingerIsAPointerAndTwoFingersAreTold) {
  // Without this the mouse position would appear in each frame, and the empty lists below could
  // not hold.
  Input().SetConnected(InputDeviceKind::Mouse, false);
  GlobalInputManager& manager = MakeManager();
  EXPECT_FALSE(Input().MultiTouchEnabled()) << "switched off at creation";
  manager.HandleMultiTouch(true);
  EXPECT_EQ(Frame([](InputSystem& in) { in.TouchDown(0, {10, 10}); }), Events{"down 10,10"});
  // The second finger gives no event of its own; only the flag checked next shows that it is down.
  EXPECT_EQ(Frame([](InputSystem& in) { in.TouchDown(1, {50, 50}); }), Events{});
  EXPECT_TRUE(manager.IsTouchingWithTwoFingers);
  EXPECT_EQ(Frame([](InputSystem& in) { in.TouchMove(1, {60, 50}); }), Events{});
  EXPECT_EQ(Frame([](InputSystem& in) { in.TouchUp(1); }), Events{});
  // The flag is read one frame after the second finger's lift, so the test does not demand that it
  // clears in the lift's own frame.
  Step();
  EXPECT_FALSE(manager.IsTouchingWithTwoFingers);
}

TEST_F(GlobalInputManagerTest, OnAMobilePlatformOnlyTouchSpeaks) {
  GlobalInputManager& manager = MakeManager({"Android 14 (chrome)", true});
  EXPECT_FALSE(manager.IsChromebook);
  EXPECT_FALSE(manager.MouseIsNull());
  // Mouse, keyboard and finger all act in the same frame, so the single expected event shows that
  // the first two are ignored although the mouse is present.
  const Events frame = Frame([](InputSystem& in) {
    in.MouseMove({4, 4});
    in.MouseDown(MouseButton::Right);
    in.KeyDown(engine::Key::Space);
    in.TouchDown(0, {1, 2});
  });
  EXPECT_EQ(frame, Events{"down 1,2"});
}

TEST(ChromebookLikeTest, NamesOneOfFourWordsOnADesktopOnly) {
  struct Case {
    SystemDescription system;
    bool chromebookLike;
  };
  // The texts "Linux 5.15.0 x86_64 (Chrome OS)" and "Unknown system" appear with mobile both off
  // and on: the mobile flag overrules a matching word. The capitals in "ANDROID" show that a match
  // does not need the usual spelling.
  const Case cases[] = {
      {{"Linux 5.15.0 x86_64 (Chrome OS)", false}, true},
      {{"ANDROID 13 aarch64", false}, true},
      {{"Other", false}, true},
      {{"Unknown system", false}, true},
      {kDesktop, false},
      {{"", false}, false},
      {{"Linux 5.15.0 x86_64 (Chrome OS)", true}, false},
      {{"Unknown system", true}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::IsChromebookLike(c.system), c.chromebookLike)
        << "'" << c.system.operatingSystem << "', mobile " << c.system.mobile;
  }
}

TEST_F(GlobalInputManagerTest, TouchSimulationForAChromebookAndForADesktopWithoutATouchscreen) {
  struct Case {
    const char* name;
    SystemDescription system;
    bool touchscreen;
    bool simulation;
  };
  // Simulation is expected when the system is not mobile and is either Chromebook-like or without
  // a touchscreen. The phone has no touchscreen reported here and still gets none.
  const Case cases[] = {
      {"a Chromebook with a touchscreen", {"Linux (Chrome OS)", false}, true, true},
      {"a desktop with a touchscreen", kDesktop, true, false},
      {"a desktop without one", kDesktop, false, true},
      {"a phone", {"Android", true}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    OpenEmptyScene();
    connections.clear();
    MakeManager(c.system);
    // As a window backend does: it reports its devices with its first frame, after
    // the boot scene made the manager.
    Input().SetConnected(InputDeviceKind::Touchscreen, c.touchscreen);
    // The manager was made before the touchscreen was reported, so a frame has to run before the
    // choice can be checked.
    Step();
    EXPECT_EQ(Input().TouchSimulationEnabled(), c.simulation);
  }
}

TEST_F(GlobalInputManagerTest, UnderTouchSimulationAClickIsOnePressAndTheMouseStillTellsItsPlace) {
  // A desktop without a touchscreen gets touch simulation, which the frame below switches on
  // before any click is queued.
  Input().SetConnected(InputDeviceKind::Touchscreen, false);
  GlobalInputManager& manager = MakeManager();
  Step();
  ASSERT_TRUE(Input().TouchSimulationEnabled());
  // The press comes as a touch, ahead of the mouse position, and the left button adds no second
  // "down". Without simulation the order is the reverse: position, then press.
  EXPECT_EQ(Frame([](InputSystem& in) {
              in.MouseMove({40, 30});
              in.MouseDown(MouseButton::Left);
            }),
            (Events{"down 40,30", "mouse 40,30"}));
  EXPECT_EQ(manager.LastPointerDevice(), game::PointerDevice::Mouse) << "the touch is the mouse's";
  // One delta only, 45 - 40 = 5, though the same movement reaches the manager both as a touch and
  // as a mouse.
  EXPECT_EQ(Frame([](InputSystem& in) {
              in.MouseMove({45, 30});
            }),
            (Events{"delta 5,0", "mouse 45,30"}));
  // The left button ends the simulated touch, while the right button still speaks through the
  // mouse's own event in the same frame.
  EXPECT_EQ(Frame([](InputSystem& in) {
              in.MouseUp(MouseButton::Left);
              in.MouseDown(MouseButton::Right);
            }),
            (Events{"up 45,30", "mouse 45,30", "right-down 45,30"}));
}

TEST_F(GlobalInputManagerTest, LivesOnThroughSceneChangesAsTheCurrentOne) {
  GlobalInputManager& manager = MakeManager();
  EXPECT_EQ(GlobalInputManager::Current.Get(), &manager);
  // Opening another scene must neither destroy the manager nor replace it, so the same address is
  // expected after a frame there.
  OpenEmptyScene("Next");
  Step();
  EXPECT_EQ(GlobalInputManager::Current.Get(), &manager);
}

}  // namespace
