#pragma once
// The windowed backend: an SDL2 window with an OpenGL context, the GL renderer
// drawing into it, SDL's touch, mouse and keyboard events fed to the world, an
// audio device fed by the engine's mixer, and a loop paced to the frame clock's
// target rate.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/paced_mix.h"
#include "engine/backend/backend.h"
#include "engine/backend/sdl/frame_pacer.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class GlRenderer;
class InputSystem;
class SdlAudioDevice;
class SdlCursor;
class SdlInput;
class UiLayer;

struct SdlBackendSettings {
  static constexpr const char* kTitle = "Brackenfold";

  // The window's size in screen points; a HiDPI display draws more pixels.
  int width = 1280;
  int height = 720;
  // Fullscreen on the desktop's own mode, never a mode change.
  bool fullscreen = false;
  // Adaptive vsync where the driver has it, plain vsync otherwise.
  bool vsync = true;
  // Samples per pixel for smooth edges; -1 lets the renderer choose.
  int samples = -1;
  // Opened once the first frame is shown.
  bool audio = true;
  // Keep a copy of each drawn frame for screenshots (see GlRenderer::SetKeepFrames).
  bool keepFrames = false;
  // Step the clock as the headless backend does, one frame of the target rate
  // (1/30 s without one) per frame, and never wait: a scripted run then plays
  // the same in a window as without one, only with pictures.
  bool fixedTimeStep = false;
};

class SdlBackend final : public Backend {
 public:
  // Longest frame the clock is told of: after a stall (a window being dragged, a
  // suspended tablet) the game goes on where it was instead of leaping ahead.
  static constexpr double kMaxFrameDelta = 0.25;

  // Opens the window. Null, after an error line saying why, when there is no
  // display (SDL's offscreen driver counts only when SDL_VIDEODRIVER asks for it),
  // or no OpenGL 3.3 context.
  [[nodiscard]] static std::unique_ptr<SdlBackend> Open(const SdlBackendSettings& settings = {});
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  [[nodiscard]] std::string Name() const override { return "sdl"; }
  bool PollEvents(World& world) override;
  [[nodiscard]] double FrameDelta(const World& world) override;
  void Draw(World& world) override;
  void EndFrame(const World& world) override;

  // Screenshots read the last frame drawn while frames are kept; keeping costs a
  // copy of each drawn frame, so whoever may take screenshots switches it on first.
  void SetKeepFrames(bool keep);
  // Writes the last drawn frame as a PNG of the window's drawable size. False, with
  // the reason in `error`, when frames are not kept, before the first kept frame or
  // when the file cannot be written (the file is then left as it was).
  bool SaveScreenshot(const std::filesystem::path& file, std::string& error) const;

  void SetFullscreen(bool fullscreen);
  [[nodiscard]] bool IsFullscreen() const;
  // Vsync can be switched off for measuring; returns whether swaps now wait.
  bool SetVsync(bool on);

  // The drawable size in pixels, the size the frame is drawn at.
  [[nodiscard]] int DrawableWidth() const { return drawableWidth_; }
  [[nodiscard]] int DrawableHeight() const { return drawableHeight_; }
  [[nodiscard]] GlRenderer& Renderer() { return *renderer_; }
  [[nodiscard]] SDL_Window* Window() const { return window_; }
  [[nodiscard]] void* GlContext() const { return context_; }
  // Sees each window event first; one it answers true for (taken by an overlay,
  // imgui_overlay.h) reaches no world input. Quitting, display changes and F11
  // are handled before it is asked.
  using EventFilter = std::function<bool(const SDL_Event& event)>;
  void SetEventFilter(EventFilter filter) { eventFilter_ = std::move(filter); }
  // The sound output; null before the first frame and where no device opens.
  [[nodiscard]] const SdlAudioDevice* AudioDevice() const { return audio_.get(); }
  // The pointer as shown now.
  [[nodiscard]] const SdlCursor& Cursor() const { return *cursor_; }
  // The canvases' layer over the scene, which the renderer owns.
  [[nodiscard]] const UiLayer& Interface() const { return *interface_; }

  // Clears the window and swaps: the empty frame a drawn one is measured against.
  void PresentEmptyFrame();
  // Waits until the GPU has finished every command, so a measured frame is whole.
  void FinishGpu();
  // Seconds from when the program was loaded to the end of its first drawn frame;
  // negative before that.
  [[nodiscard]] double FirstFrameSeconds() const { return firstFrameSeconds_; }

 private:
  SdlBackend() = default;
  [[nodiscard]] double Now() const;
  void UpdateDrawableSize();
  void UpdateDisplay();
  void ToggleFullscreen();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<GlRenderer> renderer_;
  const UiLayer* interface_ = nullptr;
  // The mixer of the first world polled: the device plays it from then on.
  std::shared_ptr<AudioMixer> mixer_;
  PacedMix unheardMix_;
  std::unique_ptr<SdlAudioDevice> audio_;
  std::unique_ptr<SdlInput> input_;
  std::unique_ptr<SdlCursor> cursor_;
  EventFilter eventFilter_;
  // The input system last told which devices there are; a new world's is told again.
  const InputSystem* reportedInput_ = nullptr;
  FramePacer pacer_;
  std::uint64_t counterFrequency_ = 1;
  std::uint64_t lastFrameStart_ = 0;
  bool presentedThisFrame_ = false;
  bool audioWanted_ = false;
  bool fixedTimeStep_ = false;
  int drawableWidth_ = 0;
  int drawableHeight_ = 0;
  double firstFrameSeconds_ = -1.0;
};

}  // namespace engine
