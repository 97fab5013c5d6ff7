/*
 * Builds the hand's canvas with its owner switched off and switches it on last, so that DemoHand
 * has its hand set before it becomes active.
 */
#include "game/scenes/demo_hand_interface.h"

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widget_factory.h"

#include "game/ui/demo_hand.h"
#include "game/widgets/custom_canvas_sizer.h"
#include "game/widgets/widget_kit.h"

namespace game {
namespace {

// One below the puzzle interface's canvas, which sorts at 10.
constexpr int kDemoHandSortOrder = 9;
constexpr float kHandSize = 200.0f;
// The fingertip's pad in the picture, from its lower left corner.
constexpr engine::Vector2 kFingertip{0.35f, 0.9f};

}  // namespace

void BuildDemoHandInterface(engine::World& world) {
  engine::Canvas& canvas = engine::CreateCanvas(world, "DemoHand", kDemoHandSortOrder);
  engine::GameObject& owner = canvas.Owner();
  owner.SetActive(false);
  owner.AddComponent<widgets::CustomCanvasSizer>();
  engine::Image& picture =
      widgets::Icon(owner, "Hand", "Icons/DemoHand", {0.0f, 0.0f}, {}, {kHandSize, kHandSize});
  auto* rect = picture.Owner().GetComponent<engine::RectTransform>();
  // The pivot is a fraction of the size: 70 units right and 180 up in the 200-unit picture.
  // Placing the rect then places the fingertip.
  rect->SetPivot(kFingertip);
  owner.AddComponent<DemoHand>().hand = *rect;
  owner.SetActive(true);
}

}  // namespace game
