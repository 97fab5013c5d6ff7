#pragma once
// The level creator's designer panel: the tool's fields in sections with their
// headers and tips, limited to their ranges, list editing, a button for every
// operation, the load and save message and the test-play switch. It draws only
// while the creator is open; the tool itself knows nothing of ImGui.

#include <memory>

#include "engine/backend/sdl/imgui_overlay.h"

namespace app {

[[nodiscard]] std::unique_ptr<engine::ImGuiPanel> MakeCreatorPanel();

}  // namespace app
