#pragma once
// The cat-and-sheep board's input: it listens to the global input manager and
// turns swipes, presses on tiles and arrow keys into board commands. The board's
// controller subscribes to the commands.
//
// A press runs: down (start kept, a tile under it picked) -> moves (at most one
// swipe command) -> up (ready for the next press). Swipes are read from the
// pointer's own deltas, so they work on a touch-only device as with a mouse.
// While the puzzle interface's gate holds input back, presses, swipes and keys
// are ignored, but a release still ends the press.
//
// The mode follows the device in use: a key makes it Keyboard, a press by touch
// or mouse the touch or mouse mode of the same kind (swipe or raycast) as the
// last pointer mode. `pinnedInputType` keeps one mode for good.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include "game/input/global_input_manager.h"

namespace game {

// Keyboard and keyboardOnce are the keyboard modes; every other value,
// Undefined included, is a pointer mode.
enum class InputType {
  Undefined,
  Keyboard,
  keyboardOnce,
  MouseSwipe,
  MouseRaycast,
  TouchSwipe,
  TouchRaycast
};

[[nodiscard]] bool IsKeyboardMode(InputType type);

// The command of a swipe by (dx, dy) screen pixels from the press, y growing
// upwards, or none. The drag must be at least minDragDistance long.
enum class SwipeCommand { None, Left, Right, Up, Down };
[[nodiscard]] SwipeCommand SwipeCommandFor(engine::Vector2 drag, bool diagonal,
                                           float minDragDistance);

class PlayerInput final : public engine::Component {
 public:
  static inline engine::Ref<PlayerInput> current;
  // How far a tile pick looks, in world units.
  static constexpr float kRaycastLength = 100.0f;
  static constexpr const char* kTileTag = "Tile";

  InputType inputType = InputType::TouchRaycast;
  // Configuration: when set, the mode is this one from the start and the device in
  // use never changes it.
  std::optional<InputType> pinnedInputType;

  // Offered to listeners; this component never fires them.
  engine::Event<> UndefinedInputTypeEvent;
  engine::Event<> DefinedInputTypeEvent;
  engine::Event<> MoveLeft;
  engine::Event<> MoveRight;
  engine::Event<> MoveUp;
  engine::Event<> MoveDown;
  // Move to the tile in raycastTile().
  engine::Event<> MoveToTile;
  engine::Event<> PointerReleasedEvent;
  engine::Event<> ActionSpace;
  engine::Event<> ActionLeftShift;

  float minDragDistance = 10.0f;

  // The number of the tile last picked.
  [[nodiscard]] int raycastTile() const { return _raycastTile; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  enum class Arrow { Left, Right, Up, Down };

  void OnArrow(Arrow arrow);
  void OnLeftShift();
  void OnSpace();
  void OnPointerDown(engine::Vector2 position);
  void OnPointerMoved(engine::Vector2 delta);
  void OnPointerUp(engine::Vector2 position);

  // The interface's gate: the settings popup is open or interaction is not allowed.
  [[nodiscard]] static bool IsHeldBack();
  void KeyboardSpoke();
  void PointerSpoke(PointerDevice device);
  void PickTile(engine::Vector2 position);

  int _raycastTile = 0;
  engine::Vector3 startPosition;
  engine::Ref<engine::Camera> mainCamera;
  bool canInteract = true;
  bool useDiagonalSwipe = true;
  bool pointerIsDown = false;
  bool isSubscribedToKeyboardInput = false;
  // Where the pointer is, from the press and the deltas since.
  engine::Vector2 pointerPosition_;
  // The frame of the press: a mouse's delta in that frame is its movement before it.
  std::int64_t pressFrame_ = -1;
  // Of the last pointer mode, so that a touch after a mouse swipe still swipes.
  bool pointerModeRaycasts_ = true;
  std::vector<engine::ScopedConnection> keyboardConnections_;
  std::vector<engine::ScopedConnection> pointerConnections_;
};

}  // namespace game
