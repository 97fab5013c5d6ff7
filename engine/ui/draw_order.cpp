#include "engine/ui/draw_order.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_component_index.h"

namespace engine {
namespace {

struct WalkContext {
  const UiComponentIndex& index;
  Canvas& canvas;
  std::vector<DrawItem>& out;
};

void Walk(const WalkContext& context, const GameObject& object, GroupState above) {
  if (!object.ActiveSelf()) return;
  GroupState here = above;
  if (const UiComponentIndex::OnObject* on = context.index.On(object)) {
    for (const CanvasGroup* group : on->groups) here = group->AddTo(here);
    for (Graphic* graphic : on->graphics) {
      const Component& component = graphic->AsComponent();
      if (!component.Enabled() || component.IsBeingDestroyed()) continue;
      context.out.push_back({graphic, &context.canvas, here});
    }
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) Walk(context, *object.GetChild(i), here);
}

}  // namespace

void CollectDrawItems(const World& world, std::vector<DrawItem>& out) {
  out.clear();
  // Made with the first canvas; a world without one has nothing to draw.
  const UiComponentIndex* index = UiComponentIndex::Of(world);
  if (!index) return;
  for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder(world)) {
    const GameObject& root = canvas->Owner();
    // Groups above the canvas's own object count too.
    const GroupState above = root.Parent() ? CanvasGroup::Resolve(*root.Parent()) : GroupState{};
    Walk({*index, *canvas, out}, root, above);
  }
}

}  // namespace engine
