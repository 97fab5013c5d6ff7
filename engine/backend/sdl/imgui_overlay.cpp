/*
 * Puts one ImGui panel among the renderer's layers and feeds it the window's events.
 * InstallImGuiPanel makes the context, starts ImGui's SDL and OpenGL halves on it, gives the layer
 * to the renderer and leaves a plain pointer to it in the event filter. After that, Draw asks the
 * panel whether it is open, and Take offers events to ImGui only if the last Draw found it so.
 */
#include "engine/backend/sdl/imgui_overlay.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <SDL.h>

#include "engine/backend/gl/draw_layer.h"
#include "engine/backend/gl/gl_renderer.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr float kFontPixels = 17.0f;

class ImGuiLayer final : public DrawLayer {
 public:
  ImGuiLayer(std::unique_ptr<ImGuiPanel> panel, ImGuiContext* context)
      : panel_(std::move(panel)), context_(context) {}
  // The shutdown calls work on the current context, so this one is selected first, and it is
  // destroyed last because it holds their state. The window's GL context must still exist here,
  // since the OpenGL half deletes its GL objects.
  ~ImGuiLayer() override {
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
  }
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  void Draw(World&, int, int, DrawStats& stats) override {
    open_ = panel_->IsOpen();
    if (!open_) return;
    ImGui::SetCurrentContext(context_);
    // Both halves go before ImGui::NewFrame, which reads the window size, the time step and the
    // input they provide.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    panel_->Draw();
    ImGui::Render();
    const ImDrawData* data = ImGui::GetDrawData();
    ImGui_ImplOpenGL3_RenderDrawData(const_cast<ImDrawData*>(data));
    // Each command counts as one draw call: two lists of 3 and 2 commands add 5.
    for (int i = 0; i < data->CmdListsCount; ++i)
      stats.drawCalls += static_cast<std::size_t>(data->CmdLists[i]->CmdBuffer.Size);
  }

  bool Take(const SDL_Event& event) {
    if (!open_) return false;
    ImGui::SetCurrentContext(context_);
    ImGui_ImplSDL2_ProcessEvent(&event);
    // ImGui works these wishes out in NewFrame, so the answer rests on the last drawn frame, not
    // on the event just passed in.
    const ImGuiIO& io = ImGui::GetIO();
    return PanelTakesEvent(event,
                           {.mouse = io.WantCaptureMouse, .keyboard = io.WantCaptureKeyboard});
  }

 private:
  std::unique_ptr<ImGuiPanel> panel_;
  ImGuiContext* context_;
  bool open_ = false;
};

}  // namespace

bool PanelTakesEvent(const SDL_Event& event, PanelWants wants) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
      return wants.mouse;
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT:
      return wants.keyboard;
    default:
      return false;
  }
}

bool InstallImGuiPanel(SdlBackend& backend, std::unique_ptr<ImGuiPanel> panel,
                       const std::filesystem::path& font) {
  IMGUI_CHECKVERSION();
  ImGuiContext* context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // No imgui.ini or log beside wherever the game was started.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  // The game keeps its own pointer (the hand over its buttons).
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
  std::error_code missing;
  // With an error code the check does not throw. When no font is added, ImGui builds its own.
  if (std::filesystem::is_regular_file(font, missing))
    io.Fonts->AddFontFromFileTTF(font.c_str(), kFontPixels);
  ImGui::StyleColorsLight();
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowRounding = 8.0f;
  style.FrameRounding = 5.0f;
  style.GrabRounding = 5.0f;
  const bool sdl = ImGui_ImplSDL2_InitForOpenGL(backend.Window(), backend.GlContext());
  if (!sdl || !ImGui_ImplOpenGL3_Init("#version 330 core")) {
    Log::Error("The development panel cannot be drawn: ImGui does not start in this window.");
    // The SDL half may have started alone, and has to stop while its context still exists.
    if (sdl) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context);
    return false;
  }
  auto layer = std::make_unique<ImGuiLayer>(std::move(panel), context);
  // Fetched before the move below empties `layer`.
  ImGuiLayer* taker = layer.get();
  backend.Renderer().AddLayer(std::move(layer));
  // The renderer owns the layer for as long as the backend polls events.
  backend.SetEventFilter([taker](const SDL_Event& event) { return taker->Take(event); });
  return true;
}

}  // namespace engine
