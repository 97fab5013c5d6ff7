// SDL's events as the engine's raw input: places, finger ids, keys, the mouse
// events SDL makes up for a touch, and the devices reported. Needs no window: the
// events are made by hand.

#include "engine/backend/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include "engine/input/input_system.h"

namespace {

using engine::Key;
using engine::RawInput;
using engine::SdlInput;
using engine::Vector2;

// A HiDPI window: 640 x 360 points drawn at 1280 x 720 pixels.
constexpr engine::WindowGeometry kHiDpi{640, 360, 1280, 720};
// Stands for a real mouse: the number itself does not matter, as long as it differs from
// SDL_TOUCH_MOUSEID, the id SDL puts on mouse events it makes from a touch.
constexpr Uint32 kMouse = 0;

// SDL gives a finger's place as fractions of the window from the top left, 0 to 1, not as points.
// The default device is an arbitrary touchscreen; a test passes another one to get a second
// screen, or SDL_MOUSE_TOUCHID for a touch made from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event MouseButton(Uint32 type, Uint32 which, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  return e;
}

// Unlike a finger's, these coordinates are whole window points, so at kHiDpi one step is two
// pixels.
SDL_Event MouseMotion(Uint32 which, int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL sets repeat to non-zero on the key-down events it sends while a key is held.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

TEST(SdlInputTest, PlacesAreDrawablePixelsFromTheBottomLeft) {
  SdlInput input;
  // Point 0 has its centre at 0.5, which is pixel 1 at a scale of 2; measured from the bottom, y
  // is 720 - 1 = 719.
  const auto mouse = input.Translate(MouseMotion(kMouse, 0, 0), kHiDpi);
  ASSERT_TRUE(mouse && mouse->position);
  EXPECT_EQ(mouse->kind, RawInput::Kind::MouseMove);
  EXPECT_EQ(*mouse->position, (Vector2{1.0f, 719.0f})) << "the top-left point's centre";
  // The last point is the mirror case: 639.5 * 2 = 1279 across, and 720 - 359.5 * 2 = 1 up.
  const auto corner = input.Translate(MouseMotion(kMouse, 639, 359), kHiDpi);
  EXPECT_EQ(*corner->position, (Vector2{1279.0f, 1.0f}));

  // Fractions need no half-point shift: 0.25 * 1280 = 320 across, and 720 - 0.25 * 720 = 540 up.
  const auto touch = input.Translate(Finger(SDL_FINGERDOWN, 1, 0.25f, 0.25f), kHiDpi);
  ASSERT_TRUE(touch && touch->position);
  EXPECT_EQ(touch->kind, RawInput::Kind::TouchDown);
  EXPECT_EQ(*touch->position, (Vector2{320.0f, 540.0f}));
}

TEST(SdlInputTest, FingersGetTheLowestFreeTouchIdFromZero) {
  SdlInput input;
  // SDL's finger ids are large and arbitrary; two screens may reuse one.
  EXPECT_EQ(input.Translate(Finger(SDL_FINGERDOWN, 9001, 0.1f, 0.1f), kHiDpi)->touchId, 0);
  // The same finger id on device 8 is another finger, so ids must be looked up by device and
  // finger together.
  EXPECT_EQ(input.Translate(Finger(SDL_FINGERDOWN, 9001, 0.2f, 0.2f, 8), kHiDpi)->touchId, 1);
  EXPECT_EQ(input.Translate(Finger(SDL_FINGERMOTION, 9001, 0.3f, 0.3f, 8), kHiDpi)->touchId, 1);
  // This lifts the finger of device 7 and leaves the one of device 8 down with id 1. The release
  // still reports the id it had, and its own place.
  const auto up = input.Translate(Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f), kHiDpi);
  ASSERT_TRUE(up);
  EXPECT_EQ(up->kind, RawInput::Kind::TouchUp);
  EXPECT_EQ(up->touchId, 0);
  EXPECT_EQ(*up->position, (Vector2{640.0f, 360.0f}));
  // Id 1 is still held, so a plain counter would give 2 here; the lowest free id is 0.
  EXPECT_EQ(input.Translate(Finger(SDL_FINGERDOWN, 42, 0.1f, 0.1f), kHiDpi)->touchId, 0)
      << "a lifted finger's id is free again";
  // A finger that came down outside the window is not followed.
  EXPECT_FALSE(input.Translate(Finger(SDL_FINGERMOTION, 77, 0.1f, 0.1f), kHiDpi));
  EXPECT_FALSE(input.Translate(Finger(SDL_FINGERUP, 77, 0.1f, 0.1f), kHiDpi));
}

TEST(SdlInputTest, MouseEventsMadeUpForATouchAndTouchesMadeUpForTheMouseAreDropped) {
  SdlInput input;
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.which = SDL_TOUCH_MOUSEID;
  // Each of these has a real counterpart that reaches the engine by itself. Passing on both would
  // make one action count twice.
  for (const SDL_Event& twin :
       {MouseMotion(SDL_TOUCH_MOUSEID, 10, 10), MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID),
        MouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID), wheel,
        Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)}) {
    EXPECT_FALSE(input.Translate(twin, kHiDpi)) << "event type " << twin.type;
  }
  // The same kind of event with a real mouse's id goes through, so it is the id that gets the
  // twins dropped, not the event type.
  const auto press =
      input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, kMouse, SDL_BUTTON_RIGHT), kHiDpi);
  ASSERT_TRUE(press);
  EXPECT_EQ(press->kind, RawInput::Kind::MouseButton);
  EXPECT_EQ(press->button, engine::MouseButton::Right);
  EXPECT_TRUE(press->down);
  // The side button yields nothing at all, rather than being passed off as another button.
  EXPECT_FALSE(input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, kMouse, SDL_BUTTON_X1), kHiDpi));
}

TEST(SdlInputTest, ATouchActsOnceWhileTheMouseStillPlaysThroughTouchSimulation) {
  engine::InputSystem system;
  SdlInput::ReportDevices(system, 0);
  // As the game's input manager does on a desktop without a touchscreen.
  system.SetTouchSimulation(true);
  SdlInput input;
  // A finger comes down, and SDL sends its mouse twin right after.
  for (const SDL_Event& e :
       {Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), MouseMotion(SDL_TOUCH_MOUSEID, 320, 180),
        MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID)}) {
    // Translate returns nothing for the two mouse twins, so the queue receives the touch alone.
    if (const auto raw = input.Translate(e, kHiDpi)) system.Queue(*raw);
  }
  system.Update();
  // With touch simulation on, a twin that got through would press the mouse button, and that press
  // would in turn become a second touch.
  ASSERT_EQ(system.GetTouchscreen()->ActiveTouches().size(), 1u);
  EXPECT_EQ(system.GetTouchscreen()->ActiveTouches()[0].touchId, 0);
  EXPECT_FALSE(system.GetMouse()->LeftButton().IsPressed());

  for (const SDL_Event& e :
       {Finger(SDL_FINGERUP, 5, 0.5f, 0.5f), MouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID)}) {
    if (const auto raw = input.Translate(e, kHiDpi)) system.Queue(*raw);
  }
  // The finger's release is taken in before the mouse is used, so the touch found below can't be a
  // remnant of the finger.
  system.Update();
  system.Update();
  // Then the real mouse: it drives the simulated touch.
  for (const SDL_Event& e :
       {MouseMotion(kMouse, 100, 100), MouseButton(SDL_MOUSEBUTTONDOWN, kMouse)}) {
    if (const auto raw = input.Translate(e, kHiDpi)) system.Queue(*raw);
  }
  system.Update();
  EXPECT_TRUE(system.GetMouse()->LeftButton().IsPressed());
  // The simulated touch has an id of its own, apart from the ids SdlInput hands out from 0, and is
  // looked up by it.
  const engine::Touch* simulated =
      system.GetTouchscreen()->FindTouch(engine::InputSystem::kSimulatedTouchId);
  ASSERT_NE(simulated, nullptr);
  // Only one update has run since the press, so the touch is still in its first phase.
  EXPECT_EQ(simulated->phase, engine::TouchPhase::Began);
}

TEST(SdlInputTest, ReportsATouchscreenOnlyWhereSdlSeesOneAndLeavesTouchSimulationToTheGame) {
  engine::InputSystem bare;
  SdlInput::ReportDevices(bare, 0);
  EXPECT_FALSE(bare.TouchSimulationEnabled()) << "the game's input manager decides";
  EXPECT_FALSE(bare.IsConnected(engine::InputDeviceKind::Touchscreen));

  // One touch device is enough to connect the touchscreen, and simulation stays off here as well:
  // ReportDevices leaves that setting alone in both cases.
  engine::InputSystem tablet;
  SdlInput::ReportDevices(tablet, 1);
  EXPECT_FALSE(tablet.TouchSimulationEnabled());
  EXPECT_TRUE(tablet.IsConnected(engine::InputDeviceKind::Touchscreen));
}

TEST(SdlInputTest, KeysMapByNameAndRepeatsAndTheWindowsF11AreNotPassedOn) {
  struct Case {
    SDL_Keycode sdl;
    Key key;
  };
  SdlInput input;
  // The letters, digits and function keys are tested at both ends of their runs, where a mapping
  // done by offset would go wrong first. The keypad's Enter arrives as the ordinary Enter.
  for (const Case& c : {Case{SDLK_a, Key::A}, Case{SDLK_z, Key::Z}, Case{SDLK_0, Key::Digit0},
                        Case{SDLK_9, Key::Digit9}, Case{SDLK_F1, Key::F1}, Case{SDLK_F12, Key::F12},
                        Case{SDLK_SPACE, Key::Space}, Case{SDLK_KP_ENTER, Key::Enter},
                        Case{SDLK_LSHIFT, Key::LeftShift}, Case{SDLK_RALT, Key::RightAlt},
                        Case{SDLK_LEFT, Key::LeftArrow}, Case{SDLK_DOWN, Key::DownArrow}}) {
    const auto down = input.Translate(KeyEvent(SDL_KEYDOWN, c.sdl), kHiDpi);
    ASSERT_TRUE(down) << SDL_GetKeyName(c.sdl);
    EXPECT_EQ(down->kind, RawInput::Kind::KeyDown);
    EXPECT_EQ(down->key, c.key) << SDL_GetKeyName(c.sdl);
    // The release has to be passed on too, or the engine would take the key as held for good.
    EXPECT_EQ(input.Translate(KeyEvent(SDL_KEYUP, c.sdl), kHiDpi)->kind, RawInput::Kind::KeyUp);
  }
  EXPECT_FALSE(input.Translate(KeyEvent(SDL_KEYDOWN, SDLK_SPACE, 1), kHiDpi)) << "a repeat";
  // F1 and F12 pass above, so F11 is held back on its own and not with its neighbours.
  EXPECT_FALSE(input.Translate(KeyEvent(SDL_KEYDOWN, SDLK_F11), kHiDpi));
  // A key without a counterpart in the engine gives no event, not one with an empty or default
  // key.
  EXPECT_FALSE(input.Translate(KeyEvent(SDL_KEYDOWN, SDLK_CAPSLOCK), kHiDpi));
}

}  // namespace
