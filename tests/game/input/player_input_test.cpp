// The board input: swipe rules, tile picks, keys, the mode following the device
// in use, and the interface's gate, driven through the global input manager as
// the devices would drive it.

#include "game/input/player_input.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"

#include "game/input/global_input_manager.h"
#include "game/input/swipe_direction.h"
#include "game/puzzle/interaction_gate.h"
#include "tests/support/fake_interaction_gate.h"
#include "tests/support/log_capture.h"
#include "tests/support/world_fixture.h"

namespace {

using engine::InputDeviceKind;
using engine::Key;
using engine::MouseButton;
using engine::Vector2;
using engine::Vector3;
using game::InputType;
using game::PlayerInput;
using game::SwipeCommand;

using Commands = std::vector<std::string>;

using testing_support::FakeGameUI;

TEST(SwipeCommandTest, DiagonalAndStraightRules) {
  struct Case {
    Vector2 drag;
    bool diagonal;
    SwipeCommand command;
  };
  // The threshold is 10. The straight rule looks at each axis alone and sideways first: (8, 8)
  // gives nothing, and (-12, 30) is left despite its larger rise. The diagonal rule goes by the
  // drag's length: (8, 8) is about 11.3 long and counts, (6, 6) is about 8.5 and does not.
  const Case cases[] = {
      // The straight rule along the axes, at and below the threshold.
      {{-10, 0}, false, SwipeCommand::Left},
      {{10, 0}, false, SwipeCommand::Right},
      {{0, 10}, false, SwipeCommand::Up},
      {{0, -10}, false, SwipeCommand::Down},
      {{9, 0}, false, SwipeCommand::None},
      {{-12, 30}, false, SwipeCommand::Left},
      {{8, 8}, false, SwipeCommand::None},
      // The diagonal rule by quadrant; a drag along an axis gives nothing.
      {{-8, -8}, true, SwipeCommand::Left},
      {{8, 8}, true, SwipeCommand::Right},
      {{-8, 8}, true, SwipeCommand::Up},
      {{8, -8}, true, SwipeCommand::Down},
      {{30, 0}, true, SwipeCommand::None},
      {{0, -30}, true, SwipeCommand::None},
      {{6, 6}, true, SwipeCommand::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::SwipeCommandFor(c.drag, c.diagonal, 10.0f), c.command)
        << "(" << c.drag.x << ", " << c.drag.y << ") " << (c.diagonal ? "diagonal" : "straight");
  }
}

// Builds the chain a real press goes through: queued device input, the global input manager, then
// PlayerInput, whose events are recorded by name. The camera is there so that tests can turn tile
// positions into screen points and have them picked.
class PlayerInputTest : public testing_support::WorldFixture {
 protected:
  PlayerInputTest() {
    // A fixed size keeps the screen points computed from the camera the same from run to run.
    engine::Screen::SetSize(1280, 720);
    OpenEmptyScene();
    world().CreateObject("GlobalInputManager").AddComponent<game::GlobalInputManager>(kDesktop);
    engine::GameObject& camera = world().CreateObject("Main Camera");
    camera.SetTag(std::string(engine::Camera::kMainCameraTag));
    camera.GetTransform().SetPosition({0, 10, 0});
    // The tiny z offset keeps the view off the exact vertical, where a look-at built on an up
    // vector has no defined roll.
    camera.GetTransform().LookAt({0, 0, 0.001f});
    camera.AddComponent<engine::Camera>();
  }
  // The gate and the screen size are static and outlive the fixture, so they are put back for the
  // tests that follow. This body runs before the base class is torn down.
  ~PlayerInputTest() override {
    game::InteractionGate::ClearCurrent();
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
  }

  engine::InputSystem& Input() { return world().Input(); }

  // With the straight rule unless asked for the diagonal one.
  PlayerInput& MakePlayerInput(std::optional<bool> diagonal = false) {
    // Asks whether a value was given, not whether it is true: false still creates a
    // SwipeDirection, set to the straight rule, and only nullopt leaves it out.
    if (diagonal) {
      world().CreateObject("SwipeDirection").AddComponent<game::SwipeDirection>().diagonalSwipe =
          *diagonal;
    }
    PlayerInput& player = world().CreateObject("PlayerInput").AddComponent<PlayerInput>();
    const auto record = [this](engine::Event<>& event, std::string name) {
      connections.emplace_back(event.Subscribe([this, name] { commands.push_back(name); }));
    };
    record(player.MoveLeft, "left");
    record(player.MoveRight, "right");
    record(player.MoveUp, "up");
    record(player.MoveDown, "down");
    record(player.MoveToTile, "tile");
    record(player.PointerReleasedEvent, "released");
    record(player.ActionSpace, "space");
    record(player.ActionLeftShift, "shift");
    // Runs one frame so that the component has been through an update before a test sends it
    // input.
    Step();
    return player;
  }

  // A tile of the board at (x, 0, z), with its two children; the second is the
  // marker whose being on lets the cat go there.
  engine::GameObject& MakeTile(const std::string& name, Vector3 at, bool markerOn = true) {
    // The name matters: PlayerInput reads the tile's number from it, so "7" is picked as 7.
    engine::GameObject& tile = world().CreateObject(name);
    tile.SetTag(PlayerInput::kTileTag);
    tile.GetTransform().SetPosition(at);
    tile.AddComponent<engine::BoxCollider>().SetSize({1, 0.1f, 1});
    // The model must be created before the marker, as the marker is found by its place as second
    // child.
    world().CreateObject("Model", &tile);
    world().CreateObject("Marker", &tile).SetActive(markerOn);
    return tile;
  }
  // Drops the depth and keeps the pixel position, ready to be used as a touch. It needs a main
  // camera in the current world, for the result of Main() is dereferenced unchecked.
  Vector2 ScreenPointOf(Vector3 at) {
    const Vector3 p = engine::Camera::Main(world())->WorldToScreenPoint(at);
    return {p.x, p.y};
  }

  // This helper and the two below queue one input and run one frame, so a press, a move and a lift
  // made with them never share a frame.
  void Touch(int id, Vector2 at) {
    Input().TouchDown(id, at);
    Step();
  }
  void TouchTo(int id, Vector2 at) {
    Input().TouchMove(id, at);
    Step();
  }
  void Lift(int id) {
    Input().TouchUp(id);
    Step();
  }
  // The key is down for one frame and up in the next, so a second call for the same key counts as
  // a new press.
  void PressKey(engine::Key key) {
    Input().KeyDown(key);
    Step();
    Input().KeyUp(key);
    Step();
  }

  // Static, so it is ready before the fixture's constructor hands it to the manager.
  static inline const game::SystemDescription kDesktop{"Linux 6.1.0 x86_64", false};
  Commands commands;
  std::vector<engine::ScopedConnection> connections;
};

TEST_F(PlayerInputTest, ASwipeOnATouchOnlyDeviceMovesOncePerPress) {
  // With no mouse connected, the finger is the only pointer that can give events here.
  Input().SetConnected(InputDeviceKind::Mouse, false);
  PlayerInput& player = MakePlayerInput();
  Touch(0, {600, 300});
  TouchTo(0, {609, 300});
  EXPECT_EQ(commands, Commands{}) << "9 px is short of a swipe";
  // The last step is only 1 px, but the drag is summed from the press: 610 - 600 = 10, which
  // reaches the threshold.
  TouchTo(0, {610, 300});
  EXPECT_EQ(commands, Commands{"right"});
  TouchTo(0, {700, 300});
  // A long drag back to the left would be a swipe of its own, yet this press has already used its
  // move.
  TouchTo(0, {500, 200});
  EXPECT_EQ(commands, Commands{"right"}) << "one move per press";
  Lift(0);
  Touch(0, {600, 300});
  // The new press measures from its own start: 588 - 600 = -12 and 330 - 300 = 30. Sideways is
  // tested first, so the larger rise loses.
  TouchTo(0, {588, 330});
  EXPECT_EQ(commands, (Commands{"right", "released", "left"})) << "(-12, +30) moves sideways";
  EXPECT_EQ(player.inputType, InputType::TouchRaycast);
}

TEST_F(PlayerInputTest, WithoutASwipeDirectionTheDiagonalRuleHolds) {
  MakePlayerInput(std::nullopt);
  Touch(0, {600, 300});
  TouchTo(0, {640, 300});
  EXPECT_EQ(commands, Commands{}) << "straight to the right is no diagonal";
  // The drag is now (40, 40) from the press. The earlier stretch gave no command, so this press
  // still had its move to spend.
  TouchTo(0, {640, 340});
  EXPECT_EQ(commands, Commands{"right"});
}

TEST_F(PlayerInputTest, AMouseSwipeIsMeasuredFromThePressNotFromWhereTheMouseCameFrom) {
  // Gives the mouse a known place first, so that the jump to x = 400 arrives as a delta of 300
  // together with the press. Counted as part of the drag, it would be a swipe to the right.
  PlayerInput& player = MakePlayerInput();
  Input().MouseMove({100, 100});
  Step();
  // The mouse comes a long way and presses in the same frame.
  Input().MouseMove({400, 100});
  Input().MouseDown(MouseButton::Left);
  Step();
  EXPECT_EQ(commands, Commands{});
  EXPECT_EQ(player.inputType, InputType::MouseRaycast);
  // 88 - 100 = -12 from the press point, and a falling y is down.
  Input().MouseMove({400, 88});
  Step();
  EXPECT_EQ(commands, Commands{"down"});
  Input().MouseUp(MouseButton::Left);
  Step();
  EXPECT_EQ(commands, (Commands{"down", "released"}));
}

TEST_F(PlayerInputTest, APressOnATilePicksItAndMovesThereOnlyWhenItsMarkerIsOn) {
  // Four tiles for four outcomes: pickable, marker off, a name that is no number, and a numbered
  // one whose tag is taken away.
  MakeTile("7", {-2, 0, 0});
  MakeTile("8", {2, 0, 0}, /*markerOn=*/false);
  MakeTile("Tile", {0, 0, 2});
  MakeTile("9", {0, 0, -2}).SetTag("Untagged");
  PlayerInput& player = MakePlayerInput();

  // Press and lift happen at the same point, so no swipe can mix with the pick.
  Touch(0, ScreenPointOf({-2, 0, 0}));
  Lift(0);
  EXPECT_EQ(commands, (Commands{"tile", "released"}));
  EXPECT_EQ(player.raycastTile(), 7);

  commands.clear();
  // The pick and the move are separate: raycastTile() changes to 8 while no "tile" command is
  // recorded.
  Touch(0, ScreenPointOf({2, 0, 0}));
  Lift(0);
  EXPECT_EQ(player.raycastTile(), 8) << "picked, but the cat may not go there";
  Touch(0, ScreenPointOf({0, 0, -2}));
  Lift(0);
  EXPECT_EQ(player.raycastTile(), 8) << "not a tile";

  // Capturing starts only here, so the one warning counted must come from the tile with the wordy
  // name.
  testing_support::LogCapture log;
  Touch(0, ScreenPointOf({0, 0, 2}));
  Lift(0);
  EXPECT_EQ(commands, (Commands{"released", "released", "released"}));
  EXPECT_EQ(player.raycastTile(), 8) << "a name that is not a number is no tile 0";
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("\"Tile\""));
}

TEST_F(PlayerInputTest, AKeyPressMovesOnceHoweverLongItIsHeldAndTheModeFollowsTheDevice) {
  PlayerInput& player = MakePlayerInput();
  EXPECT_EQ(player.inputType, InputType::TouchRaycast);
  Input().KeyDown(Key::LeftArrow);
  // Three frames with the key held must still give a single "left".
  Step(3);
  Input().KeyUp(Key::LeftArrow);
  Step();
  EXPECT_EQ(commands, Commands{"left"});
  EXPECT_EQ(player.inputType, InputType::Keyboard);
  PressKey(Key::Space);
  PressKey(Key::LeftShift);
  EXPECT_EQ(commands, (Commands{"left", "space", "shift"}));

  // The swipe or raycast kind of the last pointer mode is kept across devices.
  player.inputType = InputType::TouchSwipe;
  PressKey(Key::UpArrow);
  Input().MouseDown(MouseButton::Left);
  Step();
  EXPECT_EQ(player.inputType, InputType::MouseSwipe);
  Input().MouseUp(MouseButton::Left);
  Step();
  Touch(0, {10, 10});
  EXPECT_EQ(player.inputType, InputType::TouchSwipe);
  Lift(0);
  PressKey(Key::RightArrow);
  // The two releases are the mouse button's and the finger's; the switches of mode add no commands
  // of their own.
  EXPECT_EQ(commands, (Commands{"left", "space", "shift", "up", "released", "released", "right"}));
}

TEST_F(PlayerInputTest, APinnedModeStaysAndKeyboardOnceTurnsTheArrows) {
  struct Case {
    InputType pinned;
    Commands afterArrowsAndSpace;
  };
  // The commands follow the order in which the keys are pressed: left, right, up, down, space.
  // Under keyboardOnce left gives up, right gives down, up gives right and down gives left, while
  // space is unchanged. A pinned touch mode ignores the keys.
  const Case cases[] = {
      {InputType::keyboardOnce, {"up", "down", "right", "left", "space"}},
      {InputType::Keyboard, {"left", "right", "up", "down", "space"}},
      {InputType::TouchRaycast, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.pinned));
    RestartWorld();
    commands.clear();
    connections.clear();
    OpenEmptyScene();
    // The restart took away what the fixture's constructor had built, so the manager is made
    // again; no camera is needed, as nothing is picked here.
    world().CreateObject("GlobalInputManager").AddComponent<game::GlobalInputManager>(kDesktop);
    world().CreateObject("PlayerInput").AddComponent<PlayerInput>();
    PlayerInput& player = *PlayerInput::current;
    // Pinned before the first frame, so no update runs with the mode free to follow a device.
    player.pinnedInputType = c.pinned;
    for (engine::Event<>* event : {&player.MoveLeft, &player.MoveRight, &player.MoveUp,
                                   &player.MoveDown, &player.ActionSpace}) {
      // The event pointer is copied because the loop variable changes; comparing it with the
      // player's members gives the name to record.
      connections.emplace_back(event->Subscribe([this, &player, event] {
        commands.push_back(event == &player.MoveLeft    ? "left"
                           : event == &player.MoveRight ? "right"
                           : event == &player.MoveUp    ? "up"
                           : event == &player.MoveDown  ? "down"
                                                        : "space");
      }));
    }
    Step();
    for (engine::Key key :
         {Key::LeftArrow, Key::RightArrow, Key::UpArrow, Key::DownArrow, Key::Space}) {
      PressKey(key);
    }
    // A touch would normally switch the mode to touch, so this checks that the pin holds. Its
    // release is not recorded, since that event has no subscriber here.
    Touch(0, {10, 10});
    Lift(0);
    EXPECT_EQ(commands, c.afterArrowsAndSpace);
    EXPECT_EQ(player.inputType, c.pinned);
  }
}

TEST_F(PlayerInputTest, TheSettingsPopupHoldsPressesSwipesAndKeysBackButAReleaseStillEndsThePress) {
  MakeTile("3", {0, 0, 0});
  FakeGameUI& ui = world().CreateObject("GameUI").AddComponent<FakeGameUI>();
  MakePlayerInput();
  const Vector2 tile = ScreenPointOf({0, 0, 0});

  // A press begun before the popup opened has swiped once.
  Touch(0, tile);
  TouchTo(0, tile + Vector2{20, 0});
  ASSERT_EQ(commands, (Commands{"tile", "right"}));
  ui.isShowingSettingsPopup = true;
  // Ends the press begun before the popup. The next press and its swipe are held back, but its
  // lift is told too, which makes two releases; the arrow key gives nothing.
  Lift(0);
  Touch(0, tile);
  TouchTo(0, tile + Vector2{-20, 0});
  Lift(0);
  PressKey(Key::LeftArrow);
  EXPECT_EQ(commands, (Commands{"tile", "right", "released", "released"}));

  ui.isShowingSettingsPopup = false;
  commands.clear();
  // Starts 200 px above the tile's centre, so no tile is picked and only the swipe is recorded:
  // 180 - 200 = -20, which is down.
  Touch(0, tile + Vector2{0, 200});
  TouchTo(0, tile + Vector2{0, 180});
  EXPECT_EQ(commands, Commands{"down"}) << "the release under the popup readied the next press";
}

}  // namespace
