/*
 * Turns arrow keys, presses and drags into the board's command events. OnEnable ties each event of
 * the global input manager to a handler; key, press and release handlers first let the device in
 * use set inputType, and commands then pass the interface's gate before they fire. The press state
 * (pointerIsDown, startPosition, pointerPosition_, canInteract) is set by the press, advanced by
 * the moves and reset by the release, so the three pointer handlers must run in that order.
 */
#include "game/input/player_input.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/quoted_text.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

#include "game/input/swipe_direction.h"
#include "game/puzzle/interaction_gate.h"

namespace game {
namespace {

bool IsRaycastMode(InputType type) {
  return type == InputType::MouseRaycast || type == InputType::TouchRaycast;
}

// The whole text must be one int: "12" gives 12, while "12a" stops early, an empty text has
// nothing to read and a number too big for int reports an error, so those three give no value. A
// leading space or plus sign is refused too, but "-3" passes.
std::optional<int> DecimalNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

bool IsKeyboardMode(InputType type) {
  return type == InputType::Keyboard || type == InputType::keyboardOnce;
}

SwipeCommand SwipeCommandFor(engine::Vector2 drag, bool diagonal, float minDragDistance) {
  // Measured along the drag itself, so the straight rule below can still find nothing: with a
  // minimum of 10, a drag of (8, 8) is 11.3 long and passes here, yet neither axis reaches 10.
  if (drag.Length() < minDragDistance) return SwipeCommand::None;
  const float dx = drag.x;
  const float dy = drag.y;
  if (diagonal) {
    // Each quadrant is one command: down-left is Left, up-right is Right, up-left is Up and
    // down-right is Down. A drag exactly along an axis, such as (0, 20), lies in no quadrant and
    // gives None.
    if (dx < 0.0f && dy < 0.0f) return SwipeCommand::Left;
    if (dx > 0.0f && dy > 0.0f) return SwipeCommand::Right;
    if (dx < 0.0f && dy > 0.0f) return SwipeCommand::Up;
    if (dx > 0.0f && dy < 0.0f) return SwipeCommand::Down;
    return SwipeCommand::None;
  }
  // Sideways first: a swipe past both thresholds moves sideways.
  if (std::abs(dx) >= minDragDistance) return dx < 0.0f ? SwipeCommand::Left : SwipeCommand::Right;
  if (std::abs(dy) >= minDragDistance) return dy > 0.0f ? SwipeCommand::Up : SwipeCommand::Down;
  return SwipeCommand::None;
}

void PlayerInput::OnCreate() { current = *this; }

void PlayerInput::OnDestroy() {
  // Cleared only while it still points here, so destroying an older input does not unregister a
  // newer one that has taken its place.
  if (current.Get() == this) current = nullptr;
}

void PlayerInput::OnEnable() {
  GlobalInputManager* manager = GlobalInputManager::Current.Get();
  if (!manager) {
    engine::Log::Warning("The board input found no global input manager; it hears nothing.");
    return;
  }
  // One event per arrow, the one of the key going down: a tile board moves a tile
  // per command, and a child's short press lasts several frames, so a held key
  // repeating every frame would run the cat across the board.
  if (!manager->KeyboardIsNull()) {
    // Builds a handler bound to one direction. The inner lambda copies the arrow because it runs
    // long after this call has returned.
    const auto arrow = [this](Arrow a) { return [this, a] { OnArrow(a); }; };
    keyboardConnections_.emplace_back(manager->ArrowLeftEvent.Subscribe(arrow(Arrow::Left)));
    keyboardConnections_.emplace_back(manager->ArrowRightEvent.Subscribe(arrow(Arrow::Right)));
    keyboardConnections_.emplace_back(manager->ArrowUpEvent.Subscribe(arrow(Arrow::Up)));
    keyboardConnections_.emplace_back(manager->ArrowDownEvent.Subscribe(arrow(Arrow::Down)));
    keyboardConnections_.emplace_back(manager->LeftShiftEvent.Subscribe([this] { OnLeftShift(); }));
    keyboardConnections_.emplace_back(manager->SpaceEvent.Subscribe([this] { OnSpace(); }));
    isSubscribedToKeyboardInput = true;
  }
  pointerConnections_.emplace_back(
      manager->PointerDownEvent.Subscribe([this](engine::Vector2 p) { OnPointerDown(p); }));
  pointerConnections_.emplace_back(
      manager->PointerDeltaEvent.Subscribe([this](engine::Vector2 d) { OnPointerMoved(d); }));
  pointerConnections_.emplace_back(
      manager->PointerUpEvent.Subscribe([this](engine::Vector2 p) { OnPointerUp(p); }));
}

void PlayerInput::OnDisable() {
  if (isSubscribedToKeyboardInput) {
    // OnEnable appends to these lists, so they must be emptied here or enabling again would
    // deliver each event twice.
    keyboardConnections_.clear();
    isSubscribedToKeyboardInput = false;
  }
  pointerConnections_.clear();
}

void PlayerInput::OnStart() {
  mainCamera = engine::Camera::Main(GetWorld());
  const SwipeDirection* swipe = SwipeDirection::current.Get();
  // Read once, so a later change to the swipe rule does not reach this component. Without a
  // SwipeDirection the swipes are diagonal.
  useDiagonalSwipe = swipe ? swipe->DiagonalSwipe() : true;
  inputType = pinnedInputType.value_or(InputType::TouchRaycast);
}

bool PlayerInput::IsHeldBack() {
  const InteractionGate* gate = InteractionGate::Current();
  return gate && gate->BlocksInput();
}

void PlayerInput::KeyboardSpoke() {
  if (pinnedInputType || IsKeyboardMode(inputType)) return;
  // The kind of pointer mode is saved before the mode is overwritten. From MouseSwipe, a key
  // stores false and sets Keyboard; a touch after that reads the false and gives TouchSwipe.
  if (inputType != InputType::Undefined) pointerModeRaycasts_ = IsRaycastMode(inputType);
  inputType = InputType::Keyboard;
}

void PlayerInput::PointerSpoke(PointerDevice device) {
  if (pinnedInputType) return;
  // Keyboard modes and Undefined are skipped because IsRaycastMode is false for them, which would
  // wrongly turn a remembered raycast into a swipe.
  if (!IsKeyboardMode(inputType) && inputType != InputType::Undefined)
    pointerModeRaycasts_ = IsRaycastMode(inputType);
  if (device == PointerDevice::Touch) {
    inputType = pointerModeRaycasts_ ? InputType::TouchRaycast : InputType::TouchSwipe;
  } else {
    inputType = pointerModeRaycasts_ ? InputType::MouseRaycast : InputType::MouseSwipe;
  }
}

void PlayerInput::OnArrow(Arrow arrow) {
  // Runs ahead of the gate, so a key pressed while input is held back still changes the mode.
  KeyboardSpoke();
  if (IsHeldBack()) return;
  if (inputType == InputType::Keyboard) {
    switch (arrow) {
      case Arrow::Left:
        MoveLeft.Invoke();
        break;
      case Arrow::Right:
        MoveRight.Invoke();
        break;
      case Arrow::Up:
        MoveUp.Invoke();
        break;
      case Arrow::Down:
        MoveDown.Invoke();
        break;
    }
  } else if (inputType == InputType::keyboardOnce) {
    // The arrows are turned a quarter clockwise: left moves up, up moves right, right moves down
    // and down moves left. KeyboardSpoke keeps this mode but never chooses it; it has to be pinned
    // or assigned.
    switch (arrow) {
      case Arrow::Left:
        MoveUp.Invoke();
        break;
      case Arrow::Right:
        MoveDown.Invoke();
        break;
      case Arrow::Up:
        MoveRight.Invoke();
        break;
      case Arrow::Down:
        MoveLeft.Invoke();
        break;
    }
  }
}

void PlayerInput::OnLeftShift() {
  KeyboardSpoke();
  // After KeyboardSpoke the mode can be other than a keyboard one only when it is pinned, and then
  // the key is ignored.
  if (IsHeldBack() || !IsKeyboardMode(inputType)) return;
  ActionLeftShift.Invoke();
}

void PlayerInput::OnSpace() {
  KeyboardSpoke();
  if (IsHeldBack() || !IsKeyboardMode(inputType)) return;
  ActionSpace.Invoke();
}

void PlayerInput::OnPointerDown(engine::Vector2 position) {
  if (const GlobalInputManager* manager = GlobalInputManager::Current.Get())
    PointerSpoke(manager->LastPointerDevice());
  // A press refused here leaves pointerIsDown unset, so its later moves give no swipe even if the
  // gate opens before the release.
  if (IsHeldBack() || IsKeyboardMode(inputType)) return;
  pointerIsDown = true;
  startPosition = {position.x, position.y, 0.0f};
  pointerPosition_ = position;
  pressFrame_ = GetWorld().Clock().FrameCount();
  PickTile(position);
}

void PlayerInput::PickTile(engine::Vector2 position) {
  const engine::Camera* camera = mainCamera.Get();
  if (!camera) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(GetWorld(), camera->ScreenPointToRay(position), kRaycastLength,
                                engine::LayerMask::DefaultRaycastLayers(), hit))
    return;
  const engine::GameObject* tile = hit.object.Get();
  // Whatever else the ray meets ends the pick, and raycastTile() then keeps the number of the
  // earlier tile.
  if (!tile || !tile->CompareTag(kTileTag)) return;
  const std::optional<int> number = DecimalNumber(tile->Name());
  if (!number) {
    engine::Log::Warning("The tile " + engine::QuoteForMessage(tile->Name()) +
                         " is not named by a number; the press picks no tile.");
    return;
  }
  // Stored before the event, because listeners of MoveToTile read the number through
  // raycastTile().
  _raycastTile = *number;
  // The child at index 1 decides whether the tile can be moved to. If it is absent or inactive the
  // number above is still kept, but no move is announced.
  const engine::GameObject* marker = tile->GetChild(1);
  if (marker && marker->ActiveInHierarchy()) MoveToTile.Invoke();
}

void PlayerInput::OnPointerMoved(engine::Vector2 delta) {
  if (!pointerIsDown) return;
  // A mouse reports with its press the way it came before it.
  if (GetWorld().Clock().FrameCount() == pressFrame_) return;
  // Kept up even while held back, so a swipe after the gate opens is measured
  // from where the press really began.
  pointerPosition_ += delta;
  if (IsHeldBack() || IsKeyboardMode(inputType) || !canInteract) return;
  const engine::Vector2 drag = pointerPosition_ - engine::Vector2{startPosition.x, startPosition.y};
  // With a minimum of 10, deltas of (6, 0) and then (5, 1) give drags of (6, 0), too short, and
  // (11, 1), which is Right under either rule.
  switch (SwipeCommandFor(drag, useDiagonalSwipe, minDragDistance)) {
    case SwipeCommand::None:
      return;
    case SwipeCommand::Left:
      MoveLeft.Invoke();
      break;
    case SwipeCommand::Right:
      MoveRight.Invoke();
      break;
    case SwipeCommand::Up:
      MoveUp.Invoke();
      break;
    case SwipeCommand::Down:
      MoveDown.Invoke();
      break;
  }
  // Reached only after a command has fired, since None returns above; a short drag therefore goes
  // on adding up, and a fired one waits for the release.
  canInteract = false;
}

void PlayerInput::OnPointerUp(engine::Vector2 /*position*/) {
  if (const GlobalInputManager* manager = GlobalInputManager::Current.Get())
    PointerSpoke(manager->LastPointerDevice());
  // The gate is not asked here: a release during a popup must still reset the press, or the next
  // one would start with canInteract false.
  if (IsKeyboardMode(inputType)) return;
  pointerIsDown = false;
  canInteract = true;
  PointerReleasedEvent.Invoke();
}

}  // namespace game
