#pragma once
// The puzzle scene's canvas for the hand that shows the first move, "DemoHand":
// the hand's picture alone, over the board and under the puzzle's interface, so
// that the popups cover it.

namespace engine {
class World;
}

namespace game {

void BuildDemoHandInterface(engine::World& world);

}  // namespace game
