/*
 * Creates the object in its world first, then adds the components, and returns the last one added,
 * whose Owner leads back to the object. A child goes into the same world as its parent.
 */
#include "engine/ui/widget_factory.h"

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Canvas& CreateCanvas(World& world, std::string name, int sortOrder) {
  GameObject& object = world.CreateObject(std::move(name));
  object.AddComponent<RectTransform>();
  object.AddComponent<CanvasScaler>();
  Canvas& canvas = object.AddComponent<Canvas>();
  canvas.SetSortOrder(sortOrder);
  return canvas;
}

RectTransform& CreateRect(GameObject& parent, std::string name) {
  return parent.GetWorld().CreateObject(std::move(name), &parent).AddComponent<RectTransform>();
}

}  // namespace engine
