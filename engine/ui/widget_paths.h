#pragma once
// Stable names for widgets: the names of the objects from the root canvas's
// object down to the widget, joined by '/' ("Titlescreen/Menu/Play"). Scripts,
// tests and state dumps address widgets by them. A widget is an object with a
// rect transform and a button, scroll view, text or image.

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/ui_geometry.h"

namespace engine {

class GameObject;
class World;

[[nodiscard]] std::string WidgetPath(const GameObject& object);
// The widget object at that path, searching the root canvases from the top
// sort order down; hidden ones (inactive, on a disabled canvas) are found too.
// Null when there is none, and for a path with an empty name (a leading,
// doubled or trailing '/').
[[nodiscard]] GameObject* FindWidget(const World& world, std::string_view path);

// "Button", "ScrollView", "Text" or "Image", in that order of precedence; empty
// for an object that is not a widget.
[[nodiscard]] std::string_view WidgetKind(const GameObject& object);

struct WidgetInfo {
  std::string path;
  std::string kind;
  std::string text;  // its own text, or a button's first text below it
  Rect screenRect;
  float opacity = 1.0f;  // the canvas groups' product
  bool interactable = false;
};

// Every visible widget (active, on an enabled root canvas, opacity above 0), in
// drawing order.
[[nodiscard]] std::vector<WidgetInfo> VisibleWidgets(const World& world);

}  // namespace engine
