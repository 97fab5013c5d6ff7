/*
 * Turns widget objects into paths and paths back into objects, and lists the widgets on show.
 * WidgetPath climbs from an object to its root canvas, FindWidget descends by name from the root
 * canvases, and VisibleWidgets walks each canvas's tree, handing the group state down. WidgetKind
 * decides for both the search and the list what counts as a widget.
 */
#include "engine/ui/widget_paths.h"

#include <algorithm>
#include <vector>

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_widget.h"

namespace engine {
namespace {

// The object that carries the root canvas above (or at) this one.
const GameObject* CanvasRootOf(const GameObject& object) {
  // The climb goes on past the first canvas, so the outermost of nested canvases wins; null when
  // there is none.
  const GameObject* root = nullptr;
  for (const GameObject* at = &object; at; at = at->Parent()) {
    if (at->GetComponent<Canvas>()) root = at;
  }
  return root;
}

template <typename T>
bool HasLive(const GameObject& object) {
  const T* c = object.GetComponent<T>();
  return c && c->Enabled();
}

std::string TextOf(const GameObject& object) {
  if (const auto* own = object.GetComponent<TextWidget>()) return own->Text();
  if (!object.GetComponent<Button>()) return {};
  const auto* below = object.GetComponentInChildren<TextWidget>();
  return below ? below->Text() : std::string{};
}

// A button answers for itself; of the rest only a scroll view can be interactable, never a plain
// text or image.
bool IsInteractable(const GameObject& object) {
  if (const auto* button = object.GetComponent<Button>()) return button->IsInteractable();
  return CanvasGroup::Resolve(object).interactable && WidgetKind(object) == "ScrollView";
}

void CollectVisible(const GameObject& object, const GroupState& above,
                    std::vector<WidgetInfo>& out) {
  if (!object.ActiveSelf()) return;
  const GroupState here = CanvasGroup::Combine(object, above);
  if (here.opacity <= 0.0f) return;
  const std::string_view kind = WidgetKind(object);
  const auto* rect = object.GetComponent<RectTransform>();
  // An object that is no widget is left out, yet its children are still visited.
  if (!kind.empty() && rect) {
    out.push_back({WidgetPath(object), std::string(kind), TextOf(object), rect->ScreenRect(),
                   here.opacity, IsInteractable(object)});
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i)
    CollectVisible(*object.GetChild(i), here, out);
}

}  // namespace

std::string WidgetPath(const GameObject& object) {
  const GameObject* root = CanvasRootOf(object);
  std::vector<const GameObject*> chain;
  for (const GameObject* at = &object; at; at = at->Parent()) {
    chain.push_back(at);
    // With no canvas above, root is null and the climb runs to the topmost object.
    if (at == root) break;
  }
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += (*it)->Name();
  }
  return path;
}

GameObject* FindWidget(const World& world, std::string_view path) {
  // Every name of the path is one object's; a trailing '/' names none, as "//" does.
  if (path.ends_with('/')) return nullptr;
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  // Inactive canvases too, so that a hidden widget is told apart from a missing one.
  std::vector<Canvas*> canvases = world.FindComponents<Canvas>(/*includeInactive=*/true);
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->SortOrder() > b->SortOrder();
  });
  for (Canvas* canvas : canvases) {
    GameObject* at = &canvas->Owner();
    if (!canvas->IsRootCanvas() || at->Name() != first) continue;
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // For "Titlescreen/Menu/Play" rest starts as "Menu/Play"; the first turn looks up Menu and
    // leaves "Play", the second looks up Play and leaves nothing.
    while (at && !rest.empty()) {
      const std::size_t next = rest.find('/');
      at = at->FindChild(rest.substr(0, next));
      rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
    }
    // Ending on an object that is no widget does not end the search: a later canvas of the same
    // name may still match.
    if (at && !WidgetKind(*at).empty()) return at;
  }
  return nullptr;
}

// Disabled components are passed over, so an object with a disabled button and an enabled image is
// an "Image".
std::string_view WidgetKind(const GameObject& object) {
  if (!object.GetComponent<RectTransform>()) return {};
  if (HasLive<Button>(object)) return "Button";
  if (HasLive<ScrollView>(object)) return "ScrollView";
  if (HasLive<TextWidget>(object)) return "Text";
  if (HasLive<Image>(object)) return "Image";
  return {};
}

std::vector<WidgetInfo> VisibleWidgets(const World& world) {
  std::vector<WidgetInfo> widgets;
  for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder(world)) {
    const GameObject& root = canvas->Owner();
    // Starts from the parent's groups because CollectVisible adds the root's own; resolving the
    // root here would count its group of 0.5 twice, as 0.25.
    const GroupState above = root.Parent() ? CanvasGroup::Resolve(*root.Parent()) : GroupState{};
    CollectVisible(root, above, widgets);
  }
  return widgets;
}

}  // namespace engine
