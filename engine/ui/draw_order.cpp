#include "engine/ui/draw_order.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

void Walk(const GameObject& object, Canvas& canvas, GroupState above, std::vector<DrawItem>& out) {
  if (!object.ActiveSelf()) return;
  const GroupState here = CanvasGroup::Combine(object, above);
  for (const auto& component : object.Components()) {
    if (!component->Enabled() || component->IsBeingDestroyed()) continue;
    if (auto* graphic = dynamic_cast<Graphic*>(component.get()))
      out.push_back({graphic, &canvas, here});
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i)
    Walk(*object.GetChild(i), canvas, here, out);
}

}  // namespace

void CollectDrawItems(const World& world, std::vector<DrawItem>& out) {
  out.clear();
  for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder(world)) {
    const GameObject& root = canvas->Owner();
    // Groups above the canvas's own object count too.
    const GroupState above = root.Parent() ? CanvasGroup::Resolve(*root.Parent()) : GroupState{};
    Walk(root, *canvas, above, out);
  }
}

}  // namespace engine
