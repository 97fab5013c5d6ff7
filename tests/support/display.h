#pragma once
// Whether a window can open here: a desktop session's display, or an SDL video
// driver asked for by name. Window tests skip without one; CI runs them again
// inside a virtual display (xvfb-run), where they do run.

#include <cstdlib>

namespace testing_support {

[[nodiscard]] inline bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace testing_support

#define SKIP_WITHOUT_DISPLAY() \
  if (!testing_support::HasDisplay()) GTEST_SKIP() << "no display to open a window on"
