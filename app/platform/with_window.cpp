// The steps of a run in a build with a window: a run opens one unless it is
// headless.

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/backend/frame_loop.h"
#include "engine/backend/sdl/frame_bench.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/log.h"
#include "engine/core/quoted_text.h"

#include "app/boot_settled.h"
#include "app/platform/run_platform.h"

namespace app {
namespace {

// A minute at 60 frames a second: far longer than the start-up takes.
constexpr std::int64_t kMostBootFrames = 3600;

}  // namespace

std::optional<int> OpenBackend(const AppOptions& options,
                               const std::vector<ScriptCommand>& commands, RunBackend& run) {
  if (options.headless) {
    OpenHeadless(options, run);
    return std::nullopt;
  }
  // Screenshots read a kept copy of the last frame; keep one only when asked for.
  const bool screenshots =
      options.screenshot || std::any_of(commands.begin(), commands.end(), [](const auto& c) {
        return c.action == ScriptAction::Screenshot;
      });
  std::unique_ptr<engine::SdlBackend> opened =
      engine::SdlBackend::Open({.width = options.width,
                                .height = options.height,
                                .fullscreen = options.fullscreen,
                                .keepFrames = screenshots,
                                .fixedTimeStep = options.script.has_value()});
  if (!opened) return 1;
  run.window = opened.get();
  run.backend = std::move(opened);
  return std::nullopt;
}

void AddWindowTools(const RunBackend& run, const AppOptions& options) {
  if (run.window && options.development) InstallCreatorPanel(*run.window);
}

std::optional<int> RunFrameBench(const RunBackend& run, engine::World& world,
                                 const AppOptions& options) {
  if (!run.window || options.benchFrames <= 0) return std::nullopt;
  // Timed frames are frames of what the player came to see, the title or the
  // level, not of the logo or a loading picture.
  engine::FrameLoop settle(world, *run.window);
  if (!RunUntilBootSettled(settle, world, kMostBootFrames)) {
    engine::Log::Warning("The start-up had not ended after " + std::to_string(kMostBootFrames) +
                         " frames; the bench times the scene " +
                         engine::QuoteForMessage(world.ActiveSceneName()) + " as it is.");
  }
  const engine::FrameBenchReport report =
      engine::FrameBench::Run(world, *run.window, static_cast<int>(options.benchFrames));
  std::fputs(report.Format().c_str(), stdout);
  return 0;
}

ScriptRunner::ScreenshotFn WindowScreenshots(const RunBackend& run) {
  if (!run.window) return {};
  return [window = run.window](const std::string& path, std::string& error) {
    return window->SaveScreenshot(path, error);
  };
}

bool WriteEndScreenshot(const RunBackend& run, const AppOptions& options) {
  std::string error;
  if (!run.window || !options.screenshot || run.window->SaveScreenshot(*options.screenshot, error))
    return true;
  engine::Log::Error("No screenshot " + engine::QuoteForMessage(*options.screenshot) + ": " +
                     error + ".");
  return false;
}

}  // namespace app
