#pragma once
// The game waits while a page of the maker's site is open over it: its clock
// stands still, and its music and sounds hold their place, to go on from there
// when the page is closed.

namespace engine {
class World;
}

namespace app {

void HoldGameWhilePageOpen(engine::World& world, bool pageOpen);

}  // namespace app
