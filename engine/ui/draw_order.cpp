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

// An active object reached by the walk, its interface components and where its
// rect is placed (with none on it, what its children are placed within).
struct Node {
  const GameObject& object;
  const UiComponentIndex::OnObject* on;
  const RectTransform* rect;
  RectTransform::Placement placed;
};

void Visit(const WalkContext& context, const Node& node, GroupState above) {
  GroupState here = above;
  if (node.on) {
    for (const CanvasGroup* group : node.on->groups) here = group->AddTo(here);
    for (Graphic* graphic : node.on->graphics) {
      const Component& component = graphic->AsComponent();
      if (!component.Enabled() || component.IsBeingDestroyed()) continue;
      context.out.push_back({graphic, &context.canvas, here, node.rect, node.placed});
    }
  }
  for (std::size_t i = 0; i < node.object.ChildCount(); ++i) {
    const GameObject& child = *node.object.GetChild(i);
    if (!child.ActiveSelf()) continue;
    const UiComponentIndex::OnObject* on = context.index.On(child);
    const RectTransform* rect = on ? on->LiveRect() : nullptr;
    Visit(context, {child, on, rect, rect ? rect->ResolveIn(node.placed) : node.placed}, here);
  }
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
    // A root canvas's own rect is driven to cover the screen; the rest follow it.
    const UiComponentIndex::OnObject* on = index->On(root);
    Visit({*index, *canvas, out},
          {root, on, on ? on->LiveRect() : nullptr, RectTransform::PlacementForChildrenOf(root)},
          above);
  }
}

}  // namespace engine
