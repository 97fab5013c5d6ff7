// The steps of a run in a build without the level creator (the browser's).

#include "engine/core/log.h"

#include "app/platform/run_platform.h"

namespace app {

bool RefusesCreator(const AppOptions& options) {
  if (!options.creator) return false;
  engine::Log::Error("This build has no level creator.");
  return true;
}

void AddCreator(engine::World& /*world*/, const AppOptions& /*options*/) {}

// RefusesCreator has ended a run that asks for the creator before its scenes open.
void OpenCreatorScene(engine::World& /*world*/) {}

// A window without the creator has no panel for it.
void InstallCreatorPanel(engine::SdlBackend& /*window*/) {}

}  // namespace app
