#pragma once
// The run's one global input manager: every frame it reads the world's
// touchscreen, mouse and keyboard and turns what happened into named events, so
// that components subscribe to "pointer down" or "left arrow" instead of reading
// devices. It also decides, for the whole run, whether pointer input plays as a
// touchscreen (touch simulation) and keeps multi-touch off.
//
// Touch simulation is switched on by this manager alone (the backend only
// reports which devices there are): on a Chromebook-like computer, and on any
// desktop that reports no touchscreen, so that the touch-only puzzle plays with
// a mouse. It is never switched off again by the manager, so a touchscreen
// plugged in later does not take the mouse away.

#include <optional>
#include <utility>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include "game/input/system_description.h"

namespace engine {
class InputSystem;
}  // namespace engine

namespace game {

// Which device the last pointer event came from. The simulated touch is the
// mouse's twin, so it counts as the mouse.
enum class PointerDevice { Touch, Mouse };

class GlobalInputManager final : public engine::Component {
 public:
  static inline engine::Ref<GlobalInputManager> Current;

  explicit GlobalInputManager(SystemDescription system = SystemDescription::OfThisMachine())
      : system_(std::move(system)) {}

  bool IsChromebook = false;
  // True in a frame in which exactly two touches are active.
  bool IsTouchingWithTwoFingers = false;

  // Positions and deltas in screen pixels, y growing upwards.
  engine::InputEvent MousePositionEvent;
  engine::InputEvent MouseRightButtonDownEvent;
  engine::InputEvent MouseRightButtonUpEvent;
  engine::InputEvent PointerDeltaEvent;
  engine::InputEvent PointerUpEvent;
  engine::InputEvent PointerDownEvent;
  // The key went down this frame.
  engine::Event<> ArrowLeftEvent;
  engine::Event<> ArrowRightEvent;
  engine::Event<> ArrowUpEvent;
  engine::Event<> ArrowDownEvent;
  // The key is held in this frame, the frame it went down included.
  engine::Event<> ArrowLeftContinuousEvent;
  engine::Event<> ArrowRightContinuousEvent;
  engine::Event<> ArrowUpContinuousEvent;
  engine::Event<> ArrowDownContinuousEvent;
  engine::Event<> LeftShiftEvent;
  engine::Event<> SpaceEvent;

  [[nodiscard]] bool MouseIsNull() const;
  [[nodiscard]] bool KeyboardIsNull() const;
  // Set just before each pointer down, delta and up event fires.
  [[nodiscard]] PointerDevice LastPointerDevice() const { return lastPointerDevice_; }

  void HandleMultiTouch(bool enableMultiTouch);

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void DecideTouchSimulation(engine::InputSystem& input);
  void HandleTouch(engine::InputSystem& input);
  void HandleMouse(engine::InputSystem& input);
  void HandleKeyboard(engine::InputSystem& input);
  void FirePointer(engine::InputEvent& event, engine::Vector2 value, PointerDevice device);

  SystemDescription system_;
  // The touchscreen's presence the touch-simulation decision was last taken for.
  std::optional<bool> decidedForTouchscreen_;
  PointerDevice lastPointerDevice_ = PointerDevice::Touch;
};

}  // namespace game
