#pragma once
// The steps of a run that differ from build to build, each build's in files of
// its own: with a window (with_window.cpp) or headless only (without_window.cpp),
// with the level creator (with_creator.cpp) or without it (without_creator.cpp).

#include <memory>
#include <optional>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/scene/world.h"

#include "app/app_options.h"
#include "app/input_script.h"
#include "app/script_runner.h"

namespace engine {
class SdlBackend;
}

namespace app {

// What a run plays on: the headless backend or a window.
struct RunBackend {
  std::unique_ptr<engine::Backend> backend;
  engine::HeadlessBackend* headless = nullptr;  // set when it is the headless one
  engine::SdlBackend* window = nullptr;         // set when it is a window
};

// The backend the options ask for; the exit status instead when it cannot be had.
[[nodiscard]] std::optional<int> OpenBackend(const AppOptions& options,
                                             const std::vector<ScriptCommand>& commands,
                                             RunBackend& run);

// The headless backend, recording what it plays when --audio-out asks for it.
void OpenHeadless(const AppOptions& options, RunBackend& run);

// The window's development tools, over a window in a development run.
void AddWindowTools(const RunBackend& run, const AppOptions& options);

// A run with --bench-frames times frames instead of playing; its exit status then.
[[nodiscard]] std::optional<int> RunFrameBench(const RunBackend& run, engine::World& world,
                                               const AppOptions& options);

// What a script's screenshot command writes with: the window, or nothing headless.
[[nodiscard]] ScriptRunner::ScreenshotFn WindowScreenshots(const RunBackend& run);

// The PNG of --screenshot; false after a line saying why it could not be written.
[[nodiscard]] bool WriteEndScreenshot(const RunBackend& run, const AppOptions& options);

// The level creator's designer panel over the window.
void InstallCreatorPanel(engine::SdlBackend& window);

// True, after a line saying why, when --creator asks for a creator this build lacks.
[[nodiscard]] bool RefusesCreator(const AppOptions& options);

// The creator's scene and its key, in a development run; a child's run cannot reach it.
void AddCreator(engine::World& world, const AppOptions& options);

// Opens the creator's scene, as --creator asks.
void OpenCreatorScene(engine::World& world);

}  // namespace app
