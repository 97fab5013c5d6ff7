#pragma once
// Sets the app up from its options, opens the first scene and runs the frame loop.

#include "app/app_options.h"

namespace app {

// Returns the process exit code.
int RunApp(const AppOptions& options);

}  // namespace app
