#pragma once
// The puzzle scene's canvas for keyboard play, "KeyPlay": the focus ring around
// the piece the keys have in focus and the caption on how the keys play. It lies
// under the puzzle's interface, so that the popups cover it.

namespace engine {
class World;
}

namespace game {

void BuildKeyPlayInterface(engine::World& world);

}  // namespace game
