/*
 * Checks the device state that game code polls after each frame, as opposed to receiving
 * notifications. Events are queued on an InputSystem, Update turns them into the state of that
 * frame, and the tests then read the mouse or keyboard. Held state and position last across
 * updates, while press and release edges, movement and scroll cover a single frame. A separate
 * test covers looking up keys by name.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"

namespace {

using engine::Key;
using engine::MouseButton;
using engine::Vector2;

// A copy of one button's state at one moment. The device's own state changes with each update, so
// a history has to be stored by value; the defaulted comparison lets whole histories be compared.
struct ButtonFlags {
  bool pressed;
  bool pressedThisFrame;
  bool releasedThisFrame;
  bool operator==(const ButtonFlags&) const = default;
};

ButtonFlags Flags(const engine::ButtonState& b) {
  return {b.IsPressed(), b.WasPressedThisFrame(), b.WasReleasedThisFrame()};
}

TEST(MouseTest, ButtonsReportHeldAndTheEdgesOfTheirFrame) {
  engine::InputSystem input;
  std::vector<ButtonFlags> seen;
  input.MouseDown(MouseButton::Right);
  input.Update();
  seen.push_back(Flags(input.GetMouse()->RightButton()));
  input.Update();
  seen.push_back(Flags(input.GetMouse()->RightButton()));
  input.MouseUp(MouseButton::Right);
  input.Update();
  seen.push_back(Flags(input.GetMouse()->RightButton()));
  input.Update();
  seen.push_back(Flags(input.GetMouse()->RightButton()));
  // A click shorter than a frame shows both edges in its frame.
  input.MouseDown(MouseButton::Right);
  input.MouseUp(MouseButton::Right);
  input.Update();
  // Down and up in one frame leave the button not held but with both edges set. Code that polls
  // only IsPressed misses such a click.
  seen.push_back(Flags(input.GetMouse()->RightButton()));

  const std::vector<ButtonFlags> expected = {{true, true, false},
                                             {true, false, false},
                                             {false, false, true},
                                             {false, false, false},
                                             {false, true, true}};
  EXPECT_EQ(seen, expected);
  EXPECT_FALSE(input.GetMouse()->LeftButton().IsPressed());
}

TEST(MouseTest, MovementAndScrollAreTheSumsOfTheirFrame) {
  engine::InputSystem input;
  input.MouseMove({100, 100});
  // Makes (100, 100) the position at the end of a frame, so the next frame's movement is measured
  // from a known point.
  input.Update();
  input.MouseMove({110, 95});
  input.MouseMove({130, 90});
  input.MouseScroll({0, 1});
  input.MouseScroll({0, 2});
  input.Update();
  EXPECT_EQ(input.GetMouse()->Position(), (Vector2{130, 90}));
  // The two moves add (10, -5) and (20, -5), which is also the end position minus the start: (130,
  // 90) - (100, 100).
  EXPECT_EQ(input.GetMouse()->Delta(), (Vector2{30, -10}));
  EXPECT_EQ(input.GetMouse()->Scroll(), (Vector2{0, 3}));
  input.Update();
  EXPECT_EQ(input.GetMouse()->Delta(), (Vector2{}));
  EXPECT_EQ(input.GetMouse()->Scroll(), (Vector2{}));
}

TEST(KeyboardTest, KeysAreFoundByTheirBindingNamesWithoutRegardToCase) {
  // Some keys have more than one name: "7" is the digit key and "return" is Enter. A name has to
  // match as a whole, so "left arrow" with a space and "10" find nothing, and neither does an
  // empty text.
  const std::vector<std::pair<std::string, std::optional<Key>>> cases = {
      {"space", Key::Space},
      {"leftArrow", Key::LeftArrow},
      {"LEFTARROW", Key::LeftArrow},
      {"downArrow", Key::DownArrow},
      {"leftShift", Key::LeftShift},
      {"escape", Key::Escape},
      {"f11", Key::F11},
      {"F1", Key::F1},
      {"a", Key::A},
      {"Z", Key::Z},
      {"digit1", Key::Digit1},
      {"7", Key::Digit7},
      {"enter", Key::Enter},
      {"return", Key::Enter},
      {"", std::nullopt},
      {"f13", std::nullopt},
      {"left arrow", std::nullopt},
      {"10", std::nullopt},
  };
  for (const auto& [name, key] : cases) EXPECT_EQ(engine::KeyFromName(name), key) << name;
  // Every key's own name has to lead back to that key. A key added without a name, or sharing one
  // with another key, fails here. The cast relies on key values running from 0 to kKeyCount - 1
  // without gaps.
  for (std::size_t i = 0; i < engine::kKeyCount; ++i) {
    const auto key = static_cast<Key>(i);
    EXPECT_EQ(engine::KeyFromName(engine::KeyName(key)), key) << engine::KeyName(key);
  }
}

TEST(KeyboardTest, KeysReportHeldAndTheEdgesOfTheirFrame) {
  engine::InputSystem input;
  input.KeyDown(Key::LeftArrow);
  input.KeyDown(Key::Space);
  input.Update();
  // The reference is kept across the next update, which changes the same keyboard object in place.
  const engine::Keyboard& keys = *input.GetKeyboard();
  EXPECT_EQ(Flags(keys[Key::LeftArrow]), (ButtonFlags{true, true, false}));
  input.KeyUp(Key::Space);
  input.Update();
  EXPECT_EQ(Flags(keys[Key::LeftArrow]), (ButtonFlags{true, false, false}));
  EXPECT_EQ(Flags(keys[Key::Space]), (ButtonFlags{false, false, true}));
  EXPECT_EQ(Flags(keys[Key::F11]), (ButtonFlags{false, false, false}));
}

TEST(InputDevicesTest, ADisconnectedDeviceReadsAsMissing) {
  engine::InputSystem input;
  input.SetConnected(engine::InputDeviceKind::Mouse, false);
  input.SetConnected(engine::InputDeviceKind::Keyboard, false);
  // Callers get null for a disconnected device, so they must test the pointer before reading
  // buttons. Disconnecting these two leaves the touchscreen available.
  EXPECT_EQ(input.GetMouse(), nullptr);
  EXPECT_EQ(input.GetKeyboard(), nullptr);
  EXPECT_NE(input.GetTouchscreen(), nullptr);
}

}  // namespace
