#pragma once
// The input of one world: its devices, the touch-simulation and multi-touch
// switches, the raw events that backends and scripts feed in, and the action maps
// that listen to it.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input_control.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/input/raw_input.h"
#include "engine/input/touchscreen.h"

namespace engine {

class InputActionMap;
class InputSystem;

namespace detail {

// The action maps listening to one input system. A map holds it weakly, so a map
// that outlives its system simply stops hearing anything.
struct ActionMapRegistry {
  struct Entry {
    std::uint64_t serial = 0;
    InputActionMap* map = nullptr;
  };

  InputSystem* system = nullptr;
  std::vector<Entry> entries;
  std::uint64_t nextSerial = 0;

  std::uint64_t Add(InputActionMap* map) {
    entries.push_back({++nextSerial, map});
    return nextSerial;
  }
  void Remove(std::uint64_t serial) {
    std::erase_if(entries, [serial](const Entry& e) { return e.serial == serial; });
  }
  [[nodiscard]] InputActionMap* Find(std::uint64_t serial) const {
    for (const Entry& e : entries) {
      if (e.serial == serial) return e.map;
    }
    return nullptr;
  }
};

}  // namespace detail

class InputSystem {
 public:
  // The touch that pointer input produces while touch simulation is on. Backends
  // number real fingers from 0.
  static constexpr int kSimulatedTouchId = -1;

  InputSystem();
  ~InputSystem();
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // The most recently made input system that is still alive, or null. Action maps
  // that are enabled listen to it.
  [[nodiscard]] static InputSystem* Current();

  // Devices read as null while they are not connected; the touchscreen is also
  // there while touch simulation is on. All three are connected at first, which is
  // what headless runs and scripts want; a backend reports what the machine has.
  [[nodiscard]] Touchscreen* GetTouchscreen();
  [[nodiscard]] const Touchscreen* GetTouchscreen() const;
  [[nodiscard]] Mouse* GetMouse();
  [[nodiscard]] const Mouse* GetMouse() const;
  [[nodiscard]] Keyboard* GetKeyboard();
  [[nodiscard]] const Keyboard* GetKeyboard() const;
  void SetConnected(InputDeviceKind device, bool connected);
  [[nodiscard]] bool IsConnected(InputDeviceKind device) const;

  // Touch simulation: the mouse's left button and position also drive one touch
  // (kSimulatedTouchId) on the touchscreen, with its phases, so that touch-driven
  // controls work with a mouse or touchpad. Switching it off cancels that touch.
  [[nodiscard]] bool TouchSimulationEnabled() const { return touchSimulation_; }
  void SetTouchSimulation(bool on) { touchSimulation_ = on; }
  // With multi-touch off only the first finger counts; a finger that comes down
  // while another is down is ignored until it lifts. Switching it off cancels every
  // touch but the first at the next frame. On at first.
  [[nodiscard]] bool MultiTouchEnabled() const { return multiTouch_; }
  void SetMultiTouch(bool on) { multiTouch_ = on; }

  // Raw input, applied at the next Update in the order queued. Events with a
  // position that is not a finite number are dropped with a warning.
  void Queue(const RawInput& input);
  void TouchDown(int touchId, Vector2 position);
  void TouchMove(int touchId, Vector2 position);
  void TouchUp(int touchId, std::optional<Vector2> position = std::nullopt);
  void TouchCancel(int touchId);
  void MouseMove(Vector2 position);
  void MouseDown(MouseButton button);
  void MouseUp(MouseButton button);
  void MouseScroll(Vector2 delta);
  void KeyDown(Key key);
  void KeyUp(Key key);

  // Starts a frame: the events queued since the last one become this frame's device
  // state, and enabled actions whose controls changed are notified from inside this
  // call, event by event, in the order the events came.
  void Update();

  // A control as it reads now; a control of a missing device reads as idle.
  [[nodiscard]] InputControlValue Read(const InputControl& control) const;

 private:
  friend class InputActionMap;

  void ApplySwitches();
  void Apply(const RawInput& input);
  void ApplyTouch(const RawInput& input);
  void ApplyMouseButton(MouseButton button, bool down);
  void EvaluateActions();

  Touchscreen touchscreen_;
  Mouse mouse_;
  Keyboard keyboard_;
  bool touchscreenConnected_ = true;
  bool mouseConnected_ = true;
  bool keyboardConnected_ = true;
  bool touchSimulation_ = false;
  bool multiTouch_ = true;
  bool simulatedTouchDown_ = false;

  std::vector<RawInput> queue_;
  // Events held back to the next frame, and within a frame the touches they
  // belong to, so that the later events of such a touch keep their order.
  std::vector<RawInput> deferred_;
  std::vector<int> deferredTouchIds_;

  std::shared_ptr<detail::ActionMapRegistry> registry_;
};

}  // namespace engine
