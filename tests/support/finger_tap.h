#pragma once
// A finger's tap on a widget found by its path, made as the script's press
// command makes it: the same lookup and checks (engine::ProbePress), then finger 0
// down on the widget's centre at the next frame and up at the one after, through
// the world's input system, hit test and events. A widget a child could not tap
// (missing, hidden, covered, not interactable) is not tapped: the test fails
// with the reason.

#include <string_view>

namespace engine {
class World;
}

namespace testing_support {

// Queues the tap for the next two frames; false (and a failure) when the widget
// could not be pressed now.
bool QueueTap(engine::World& world, std::string_view path);
// Whether a child could tap it now; a test waits on it for a screen to settle.
[[nodiscard]] bool CanTap(engine::World& world, std::string_view path);

}  // namespace testing_support
