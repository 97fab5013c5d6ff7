/*
 * Probes a widget by its path and, when it can be pressed, queues a touch down and up at its
 * centre; otherwise nothing is queued.
 */
#include "tests/support/finger_tap.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/scene/world.h"
#include "engine/ui/widget_press.h"

namespace testing_support {
namespace {

// Down and up must name the same finger to make one touch.
constexpr int kTapFinger = 0;

}  // namespace

bool QueueTap(engine::World& world, std::string_view path) {
  const engine::PressProbe probe = engine::ProbePress(world, path);
  if (probe.outcome != engine::PressProbe::Outcome::Pressable) {
    // Does not end the test by itself; the caller goes on with false.
    ADD_FAILURE() << "cannot tap \"" << path << "\": " << probe.Reason();
    return false;
  }
  // Queued together, the touch changes phase once a frame: down, then up.
  world.Input().TouchDown(kTapFinger, probe.centre);
  world.Input().TouchUp(kTapFinger, probe.centre);
  return true;
}

bool CanTap(engine::World& world, std::string_view path) {
  return engine::ProbePress(world, path).outcome == engine::PressProbe::Outcome::Pressable;
}

}  // namespace testing_support
