// The steps of a run in a build without a window (the one for node): every run
// is headless.

#include "engine/core/log.h"

#include "app/platform/run_platform.h"

namespace app {

std::optional<int> OpenBackend(const AppOptions& options,
                               const std::vector<ScriptCommand>& /*commands*/, RunBackend& run) {
  if (!options.headless) {
    engine::Log::Error("This build has no window; run it with --headless.");
    return 2;
  }
  OpenHeadless(options, run);
  return std::nullopt;
}

void AddWindowTools(const RunBackend& /*run*/, const AppOptions& /*options*/) {}

std::optional<int> RunFrameBench(const RunBackend& /*run*/, engine::World& /*world*/,
                                 const AppOptions& /*options*/) {
  return std::nullopt;
}

ScriptRunner::ScreenshotFn WindowScreenshots(const RunBackend& /*run*/) { return {}; }

bool WriteEndScreenshot(const RunBackend& /*run*/, const AppOptions& /*options*/) { return true; }

}  // namespace app
