/*
 * Turns each frame's mouse, touch and key state into calls on pointer handlers and into moves of
 * the selected button. Of hooks Process to run after the world's input; Process collects the draw
 * items once, and the frame's pointers are hit-tested against that list. Each pointer first
 * updates what it hovers, then presses or drags, then releases, with handlers looked up from the
 * hit object towards its root. Pointers not seen in the frame are let go and dropped, and the
 * keyboard comes last.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/input/input_system.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Unscoped, so the values convert to the plain int that the arrow table and Neighbour pass around.
enum Direction { kUp, kDown, kLeft, kRight };

// A chain of navigation links longer than this loops; it stops there.
constexpr int kMaxNavigationSteps = 64;

// Calls every live, enabled component of the object that handles pointers. The cast goes across
// from Component to PointerHandler, and gives null for components that are not handlers.
template <typename Call>
void ForEachHandler(GameObject& object, Call call) {
  for (const auto& component : object.Components()) {
    if (!component->IsActiveAndEnabled() || component->IsBeingDestroyed()) continue;
    if (auto* handler = dynamic_cast<PointerHandler*>(component.get())) call(*component, *handler);
  }
}

// Press and drag targets are held across frames, so each use looks them up again: a target that
// has gone or been disabled since the press yields null and gets no call.
PointerHandler* HandlerOf(const Ref<Component>& ref) {
  Component* component = ref.Get();
  if (!component || !component->IsActiveAndEnabled()) return nullptr;
  return dynamic_cast<PointerHandler*>(component);
}

bool Contains(const std::vector<Ref<GameObject>>& chain, const GameObject* object) {
  return std::any_of(chain.begin(), chain.end(),
                     [object](const Ref<GameObject>& r) { return r.Get() == object; });
}

// The hit object comes first and its root last; a null hit gives an empty chain, which Hover reads
// as being over nothing.
std::vector<Ref<GameObject>> ChainFrom(GameObject* hit) {
  std::vector<Ref<GameObject>> chain;
  for (GameObject* at = hit; at; at = at->Parent()) chain.emplace_back(at);
  return chain;
}

// Items are in drawing order, so the walk goes backwards to meet the topmost graphic first.
// Graphics that do not take raycasts, or whose groups let input through, are passed over and what
// lies under them can be hit.
GameObject* RaycastIn(const std::vector<DrawItem>& items, Vector2 screen) {
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->graphic->RaycastTarget() || !it->group.blocksInput) continue;
    if (it->rect && it->placement.ContainsScreenPoint(screen))
      return &it->graphic->AsComponent().Owner();
  }
  return nullptr;
}

Button* Neighbour(const Button& from, int direction) {
  const Navigation& nav = from.GetNavigation();
  switch (direction) {
    case kUp:
      return nav.up.Get();
    case kDown:
      return nav.down.Get();
    case kLeft:
      return nav.left.Get();
    default:
      return nav.right.Get();
  }
}

}  // namespace

// An unset world_ marks the first request, so the frame hook is subscribed once however many
// canvases ask.
EventSystem& EventSystem::Of(World& world) {
  EventSystem& system = world.Extensions().Get<EventSystem>();
  if (!system.world_) {
    system.world_ = &world;
    system.frameHook_ = world.AfterInput().Subscribe([&system] { system.Process(); });
  }
  return system;
}

GameObject* EventSystem::Raycast(Vector2 screen) const {
  if (!world_) return nullptr;
  // Walks the tree anew, so the answer fits the present layout and not that of the last Process.
  CollectDrawItems(*world_, items_);
  return RaycastIn(items_, screen);
}

Button* EventSystem::Selected() const { return selected_.Get(); }

// The old button is told before the new one, so two are not shown selected at once; null just
// clears the selection.
void EventSystem::SetSelected(Button* button) {
  Button* old = selected_.Get();
  if (old == button) return;
  if (old) old->SetSelected(false);
  selected_ = button;
  if (button) button->SetSelected(true);
}

EventSystem::Pointer& EventSystem::PointerFor(int id) {
  for (Pointer& p : pointers_) {
    if (p.id == id) return p;
  }
  Pointer& made = pointers_.emplace_back();
  made.id = id;
  return made;
}

void EventSystem::Process() {
  InputSystem& input = world_->Input();
  CollectDrawItems(*world_, items_);
  // Cleared here and set again by ProcessPointer; whatever is still false after the mouse and
  // touches are read has gone.
  for (Pointer& p : pointers_) p.seen = false;

  if (const Mouse* mouse = input.GetMouse()) {
    // With touch simulation the left button's press is the simulated touch: read
    // it there and skip that touch below, so that the mouse acts once.
    Vector2 position = mouse->Position();
    bool pressed = false;
    bool released = false;
    bool held = false;
    if (input.TouchSimulationEnabled()) {
      const Touchscreen* touchscreen = input.GetTouchscreen();
      const Touch* touch =
          touchscreen ? touchscreen->FindTouch(InputSystem::kSimulatedTouchId) : nullptr;
      // With no simulated touch the three flags stay false, and the mouse only hovers at its own
      // position.
      if (touch) {
        position = touch->position;
        pressed = touch->phase == TouchPhase::Began;
        released = touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled;
        held = touch->IsInProgress();
      }
    } else {
      const ButtonState& left = mouse->LeftButton();
      pressed = left.WasPressedThisFrame();
      released = left.WasReleasedThisFrame();
      held = left.IsPressed();
    }
    ProcessPointer(PointerFor(kMousePointerId), position, pressed, released, held);
  }
  if (const Touchscreen* touchscreen = input.GetTouchscreen()) {
    for (const Touch& touch : touchscreen->ActiveTouches()) {
      if (touch.touchId == InputSystem::kSimulatedTouchId) continue;
      const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
      Pointer& pointer = PointerFor(touch.touchId);
      ProcessPointer(pointer, touch.position, touch.phase == TouchPhase::Began, released,
                     touch.IsInProgress());
      // A finger leaves the screen when it lifts, so it stops hovering too.
      if (released) pointer.seen = false;
    }
  }
  // Pointers gone (a lifted finger, a mouse unplugged) leave what they hovered.
  for (Pointer& p : pointers_) {
    if (p.seen) continue;
    PointerEventData data{p.id, p.position, p.pressPosition, {}};
    // A null hit means the target gets its pointer-up, or its end of drag, but no click.
    if (p.down) Release(p, nullptr, data);
    Hover(p, nullptr, data);
  }
  std::erase_if(pointers_, [](const Pointer& p) { return !p.seen; });

  ProcessKeyboard();
}

// Hovering is updated before the press, so a handler hears of the enter before the down. Release
// is tested apart from the press, so a tap that begins and ends within one frame still clicks. A
// fresh pointer has no earlier position, so its delta is zero.
void EventSystem::ProcessPointer(Pointer& pointer, Vector2 position, bool pressed, bool released,
                                 bool held) {
  const Vector2 delta = pointer.fresh ? Vector2{} : position - pointer.position;
  pointer.position = position;
  pointer.seen = true;
  pointer.fresh = false;
  PointerEventData data{pointer.id, position, pointer.pressPosition, delta};
  GameObject* hit = RaycastIn(items_, position);
  Hover(pointer, hit, data);
  if (pressed) {
    Press(pointer, hit, data);
  } else if (pointer.down && held) {
    Drag(pointer, data);
  }
  if (released && pointer.down) Release(pointer, hit, data);
}

// Compares the old chain with the new one. Moving from one button to its sibling in a panel exits
// the first and enters the second, while the panel, found in both chains, hears nothing. Exits run
// from the innermost object outwards, enters from the outermost inwards.
void EventSystem::Hover(Pointer& pointer, GameObject* hit, const PointerEventData& data) {
  std::vector<Ref<GameObject>> chain = ChainFrom(hit);
  for (const Ref<GameObject>& old : pointer.hovered) {
    GameObject* object = old.Get();
    if (!object || Contains(chain, object)) continue;
    ForEachHandler(*object, [&](Component&, PointerHandler& h) { h.OnPointerExit(data); });
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    GameObject* object = it->Get();
    if (!object || Contains(pointer.hovered, object)) continue;
    ForEachHandler(*object, [&](Component&, PointerHandler& h) { h.OnPointerEnter(data); });
  }
  pointer.hovered = std::move(chain);
}

void EventSystem::Press(Pointer& pointer, GameObject* hit, const PointerEventData& data) {
  pointer.down = true;
  pointer.dragging = false;
  pointer.pressPosition = data.position;
  pointer.pressTarget.Reset();
  pointer.dragTarget.Reset();
  PointerEventData pressData = data;
  pressData.pressPosition = data.position;
  // Climbs until both roles are filled. They may go to different objects: a button can take the
  // press while an ancestor that drags is kept in case the pointer moves.
  for (GameObject* at = hit; at; at = at->Parent()) {
    ForEachHandler(*at, [&](Component& c, PointerHandler& h) {
      // Once a handler has returned true, the test of pressTarget keeps the down from being
      // offered to others.
      if (!pointer.pressTarget && h.OnPointerDown(pressData)) pointer.pressTarget = &c;
      if (!pointer.dragTarget && h.Drags()) pointer.dragTarget = &c;
    });
    if (pointer.pressTarget && pointer.dragTarget) break;
  }
}

void EventSystem::Drag(Pointer& pointer, const PointerEventData& data) {
  PointerHandler* dragger = HandlerOf(pointer.dragTarget);
  if (!dragger) return;
  if (!pointer.dragging) {
    const Component* component = pointer.dragTarget.Get();
    const RectTransform* rect = component->GetComponent<RectTransform>();
    const Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    // The threshold is in canvas units and the positions in pixels, so a scale factor of 2 doubles
    // the distance a pointer must travel.
    const float threshold = kDragThreshold * (canvas ? canvas->ScaleFactor() : 1.0f);
    if (Vector2::Distance(data.position, pointer.pressPosition) <= threshold) return;
    // The drag takes over the press: the button under the finger lets go unclicked.
    pointer.dragging = true;
    if (PointerHandler* pressed = HandlerOf(pointer.pressTarget)) pressed->OnPointerUp(data);
    pointer.pressTarget.Reset();
    dragger->OnBeginDrag(data);
    // The whole way from the press, so the content stays under the finger.
    PointerEventData first = data;
    first.delta = data.position - pointer.pressPosition;
    dragger->OnDrag(first);
    return;
  }
  // A pointer held still sends no drag calls, but the drag goes on until release.
  if (data.delta.x != 0.0f || data.delta.y != 0.0f) dragger->OnDrag(data);
}

void EventSystem::Release(Pointer& pointer, GameObject* hit, const PointerEventData& data) {
  pointer.down = false;
  if (pointer.dragging) {
    pointer.dragging = false;
    if (PointerHandler* dragger = HandlerOf(pointer.dragTarget)) dragger->OnEndDrag(data);
  } else if (PointerHandler* pressed = HandlerOf(pointer.pressTarget)) {
    pressed->OnPointerUp(data);
    const GameObject* target = &pointer.pressTarget.Get()->Owner();
    // The click needs the release to land on the press target or on something below it, so letting
    // go over a button's label still clicks the button, and letting go elsewhere only sends the
    // up.
    for (GameObject* at = hit; at; at = at->Parent()) {
      if (at != target) continue;
      pressed->OnPointerClick(data);
      break;
    }
  }
  pointer.pressTarget.Reset();
  pointer.dragTarget.Reset();
}

void EventSystem::ProcessKeyboard() {
  const Keyboard* keyboard = world_->Input().GetKeyboard();
  if (!keyboard || keyboardHeld_) return;
  constexpr std::pair<Key, int> kArrows[] = {{Key::UpArrow, kUp},
                                             {Key::DownArrow, kDown},
                                             {Key::LeftArrow, kLeft},
                                             {Key::RightArrow, kRight}};
  // Arrows come before Enter and Space, so if both are pressed in one frame the newly selected
  // button is the one clicked.
  for (const auto& [key, direction] : kArrows) {
    if (keyboard->GetKey(key).WasPressedThisFrame()) Navigate(direction);
  }
  if (keyboard->GetKey(Key::Enter).WasPressedThisFrame() ||
      keyboard->GetKey(Key::Space).WasPressedThisFrame()) {
    // Button::Press itself ignores a button that is not interactable.
    if (Button* button = selected_.Get()) button->Press();
  }
}

// The first arrow only shows where the selection is; the next ones move it, past
// neighbours that cannot be used just now.
void EventSystem::Navigate(int direction) {
  Button* current = selected_.Get();
  if (!current || !current->IsInteractable()) {
    SetSelected(FirstSelectable());
    return;
  }
  Button* next = Neighbour(*current, direction);
  // With A's right link to B, B's to C, and B disabled, one press goes from A to C. If the links
  // run out or the step limit ends on an unusable button, the selection stays where it was.
  for (int step = 0; next && !next->IsInteractable() && step < kMaxNavigationSteps; ++step)
    next = Neighbour(*next, direction);
  if (next && next->IsInteractable()) SetSelected(next);
}

// Takes the preset first button if it is usable, else searches the canvases from the topmost down.
// With no usable button it returns null, and Navigate then clears the selection.
Button* EventSystem::FirstSelectable() const {
  if (Button* first = firstSelected_.Get(); first && first->IsInteractable()) return first;
  std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder(*world_);
  std::vector<Button*> buttons;
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    buttons.clear();
    (*it)->Owner().CollectComponentsInChildren(buttons);
    for (Button* button : buttons) {
      if (button->IsInteractable()) return button;
    }
  }
  return nullptr;
}

}  // namespace engine
