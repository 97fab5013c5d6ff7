#pragma once
// Development panels drawn with Dear ImGui over the scene and the interface, in
// the window only. While a panel is open ImGui sees the window's events first,
// and what it takes (a press on the panel, typing into a field) never reaches the
// game's input. Built only where the level creator is (desktop builds).

#include <filesystem>
#include <memory>

union SDL_Event;

namespace engine {

class SdlBackend;

class ImGuiPanel {
 public:
  virtual ~ImGuiPanel() = default;
  // Whether there is anything to show this frame; a closed panel takes no events.
  [[nodiscard]] virtual bool IsOpen() const = 0;
  // Between ImGui::NewFrame and ImGui::Render: the panel's windows and widgets.
  virtual void Draw() = 0;
};

// What an open panel takes for itself, given what ImGui wants this frame: the
// pointer's presses, moves and wheel over it, and keys while one of its fields
// is being typed in. Releases always go on to the game as well, so that nothing
// the game saw go down is left held.
struct PanelWants {
  bool mouse = false;
  bool keyboard = false;
};
[[nodiscard]] bool PanelTakesEvent(const SDL_Event& event, PanelWants wants);

// Adds the panel's layer to the window, last, over every other layer, and routes
// the window's events through it. `font` is a TrueType file for the panel's text
// (ImGui's own font where it cannot be read). False, with a line, when ImGui's
// renderer cannot start in this context.
bool InstallImGuiPanel(SdlBackend& backend, std::unique_ptr<ImGuiPanel> panel,
                       const std::filesystem::path& font);

}  // namespace engine
