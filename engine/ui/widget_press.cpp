/*
 * Tells whether a press on a widget would reach it, and if not, why. ProbePress checks in a fixed
 * order and stops at the first obstacle: the path, visibility, what a raycast at the centre hits,
 * then interactability. Reason words the outcome for a message.
 */
#include "engine/ui/widget_press.h"

#include "engine/core/quoted_text.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widget_paths.h"

namespace engine {
namespace {

bool IsShown(const GameObject& object) {
  if (!object.ActiveInHierarchy()) return false;
  const auto* rect = object.GetComponent<RectTransform>();
  // An object without a rect transform ends up with a null canvas and counts as hidden, so past
  // this check rect is not null. ProbePress relies on that too when it takes the centre.
  const Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
  if (!canvas || !canvas->IsActiveAndEnabled()) return false;
  if (CanvasGroup::Resolve(object).opacity <= 0.0f) return false;
  const Rect screen = rect->ScreenRect();
  return screen.width > 0.0f && screen.height > 0.0f;
}

}  // namespace

std::string PressProbe::Reason() const {
  switch (outcome) {
    case Outcome::Pressable:
      return "it can be pressed";
    case Outcome::Missing:
      return "there is no such widget";
    case Outcome::Hidden:
      return "it is hidden";
    case Outcome::Covered:
      return coveredBy.empty() ? "nothing at its centre takes the pointer"
                               : "it is covered by " + QuoteForMessage(coveredBy);
    case Outcome::NotInteractable:
      break;
  }
  return "it is not interactable";
}

PressProbe ProbePress(World& world, std::string_view path) {
  PressProbe probe;
  GameObject* widget = FindWidget(world, path);
  if (!widget) return probe;
  if (!IsShown(*widget)) {
    probe.outcome = PressProbe::Outcome::Hidden;
    return probe;
  }
  probe.centre = widget->GetComponent<RectTransform>()->ScreenRect().Center();
  GameObject* hit = EventSystem::Of(world).Raycast(probe.centre);
  // A hit on a descendant counts as the widget itself, such as the label lying on a button.
  // Anything else, or no hit, is Covered; coveredBy stays empty when nothing was hit.
  if (!hit || (hit != widget && !hit->IsDescendantOf(*widget))) {
    probe.outcome = PressProbe::Outcome::Covered;
    if (hit) probe.coveredBy = WidgetPath(*hit);
    return probe;
  }
  const auto* button = widget->GetComponent<Button>();
  const bool interactable =
      button ? button->IsInteractable() : CanvasGroup::Resolve(*widget).interactable;
  probe.outcome =
      interactable ? PressProbe::Outcome::Pressable : PressProbe::Outcome::NotInteractable;
  return probe;
}

}  // namespace engine
