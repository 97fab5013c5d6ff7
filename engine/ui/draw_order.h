#pragma once
// The graphics of the canvases in the order they are drawn: canvases by sort
// order, then each tree depth first, a parent before its children and siblings in
// their order. The drawer, the hit test and the state dump share this walk, so
// what is hit is what is on top. Going down, it hands each rect its parent's
// placement, so that every rect is resolved once per walk and nothing is kept
// from one walk to the next.

#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas;
class Graphic;
class World;

struct DrawItem {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  // The canvas groups above the graphic, combined.
  GroupState group;
  // The graphic's rect transform (null when it has none) and where it is placed
  // at the time of the walk, as RectTransform::Resolve would give it.
  const RectTransform* rect = nullptr;
  RectTransform::Placement placement;
};

// Active, enabled graphics only; a fully faded one is still listed (opacity 0),
// so that hit tests see it as the designer set it.
void CollectDrawItems(const World& world, std::vector<DrawItem>& out);

}  // namespace engine
