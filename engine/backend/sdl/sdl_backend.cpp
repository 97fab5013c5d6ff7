#include "engine/backend/sdl/sdl_backend.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <signal.h>
#include <string>
#include <vector>

#include <SDL.h>

#ifndef __EMSCRIPTEN__
#include <malloc.h>
#endif
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

#include "engine/audio/audio_system.h"
#include "engine/backend/gl/gl_renderer.h"
#include "engine/backend/gl/ui_layer.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/sdl/sdl_audio_device.h"
#include "engine/backend/sdl/sdl_cursor.h"
#include "engine/backend/sdl/sdl_input.h"
#include "engine/backend/sdl/window_icon.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Set while the program's static objects are made, before main(): the start the
// first frame is timed from.
const std::chrono::steady_clock::time_point kLoadedAt = std::chrono::steady_clock::now();

void* LookUpGl(const char* name) { return SDL_GL_GetProcAddress(name); }

#ifdef __EMSCRIPTEN__
// In the browser F11 is the page's (index.html): a browser grants fullscreen only
// to a request made in the key's own handler, and one from here, in a frame
// callback, has no gesture behind it; SDL would size the game to the monitor all
// the same, granted or not.
constexpr bool kF11TogglesFullscreen = false;
#else
constexpr bool kF11TogglesFullscreen = true;
#endif

// SDL falls back to drawing nowhere when there is no display; a player would see
// nothing, so that counts as no window unless it was asked for by name.
bool IsHeadlessDriver(const char* driver) {
  if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0))
    return false;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return !asked || std::strcmp(asked, driver) != 0;
}

bool DisplayIsNamed() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

// The video driver SDL ends up with. A busy X server can refuse a connection for
// a moment ("resource temporarily unavailable"), and SDL then falls back to
// drawing nowhere; where a display is named, it is asked again a few times.
const char* StartVideo() {
  constexpr int kAttempts = 5;
  const char* driver = SDL_GetCurrentVideoDriver();
  for (int attempt = 1; attempt < kAttempts && IsHeadlessDriver(driver) && DisplayIsNamed();
       ++attempt) {
    SDL_VideoQuit();
    SDL_Delay(static_cast<Uint32>(20 * attempt));
    if (SDL_VideoInit(nullptr) != 0) return nullptr;
    driver = SDL_GetCurrentVideoDriver();
  }
  return driver;
}

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer every library loaded so far, the GL driver among them,
// stays loaded until exit. SDL_Quit unloads the driver, and what its globals held
// would then be reported as leaks whose owner is no longer known, so that the
// suppression file could not name it and the leak check would be useless.
void KeepLibrariesLoaded() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* out) {
        if (info->dlpi_name && *info->dlpi_name)
          static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
        return 0;
      },
      &names);
  for (const std::string& name : names)
    dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#else
void KeepLibrariesLoaded() {}
#endif

#ifndef __EMSCRIPTEN__
// The thresholds glibc would itself grow to after freeing a block that large:
// frees below them stay in the heap for the next allocations.
constexpr int kMostKeptFreeBytes = 64 << 20;
constexpr int kLeastMappedBytes = 32 << 20;

// Keeps freed heap memory for reuse rather than handing it back at once. A
// software GL driver (llvmpipe) frees a frame's binned commands, megabytes in a
// busy level, and allocates them again for the next; by default the heap gave
// them back and every frame paid a page fault for each page anew.
void KeepFreedHeapForReuse() {
  mallopt(M_TRIM_THRESHOLD, kMostKeptFreeBytes);
  mallopt(M_MMAP_THRESHOLD, kLeastMappedBytes);
}
#else
// WebAssembly's heap only grows; there is nothing to hand back.
void KeepFreedHeapForReuse() {}
#endif

// SDL turns SIGINT and SIGTERM into a quit event, so the run ends cleanly: its
// files written, the save kept. A closed terminal (SIGHUP) gets the same end.
volatile std::sig_atomic_t hangUpReceived = 0;
struct sigaction hangUpBefore {};
bool hangUpCaught = false;

void NoteHangUp(int) { hangUpReceived = 1; }

void CatchHangUp() {
  hangUpReceived = 0;
  if (SDL_GetHintBoolean(SDL_HINT_NO_SIGNAL_HANDLERS, SDL_FALSE)) return;
  struct sigaction before {};
  // A hang-up ignored from the start (nohup) stays ignored, as SDL leaves such
  // SIGINT and SIGTERM alone.
  if (::sigaction(SIGHUP, nullptr, &before) != 0 || before.sa_handler != SIG_DFL) return;
  struct sigaction action {};
  action.sa_handler = &NoteHangUp;
  sigemptyset(&action.sa_mask);
  if (::sigaction(SIGHUP, &action, &hangUpBefore) == 0) hangUpCaught = true;
}

void ReleaseHangUp() {
  if (!hangUpCaught) return;
  ::sigaction(SIGHUP, &hangUpBefore, nullptr);
  hangUpCaught = false;
}

void SetIcon(SDL_Window* window) {
  RgbaImage icon = WindowIcon::Paint();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      icon.pixels.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;  // a window without an icon is still a window
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Open(const SdlBackendSettings& settings) {
  // Mouse input never turns into SDL touches: the engine simulates touch itself,
  // only where it is wanted.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_APP_NAME, SdlBackendSettings::kTitle);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Cannot open a window: the video system does not start (") +
               SDL_GetError() + "). Run on a desktop, under xvfb-run, or with --headless.");
    return nullptr;
  }
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  CatchHangUp();
  backend->input_ = std::make_unique<SdlInput>();
  backend->counterFrequency_ = SDL_GetPerformanceFrequency();
  const char* driver = StartVideo();
  if (!driver) {
    Log::Error(std::string("Cannot open a window: the video system does not start (") +
               SDL_GetError() + ").");
    return nullptr;
  }
  if (IsHeadlessDriver(driver)) {
    Log::Error(std::string("Cannot open a window: there is no display (SDL could only use its '") +
               driver + "' driver). Run on a desktop, under xvfb-run, or with --headless.");
    return nullptr;
  }

#ifdef __EMSCRIPTEN__
  // WebGL2. The canvas needs alpha for the multisampled frame to resolve into it.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Software renderers draw straight into the window's buffer, so it has depth;
  // multisampled frames are drawn offscreen and only resolved into it.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const int width = settings.width > 0 ? settings.width : Screen::kDefaultWidth;
  const int height = settings.height > 0 ? settings.height : Screen::kDefaultHeight;
  backend->window_ = SDL_CreateWindow(SdlBackendSettings::kTitle, SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!backend->window_) {
    Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  SetIcon(backend->window_);
  backend->context_ = SDL_GL_CreateContext(backend->window_);
  if (!backend->context_) {
    Log::Error(std::string("Cannot draw: no OpenGL 3.3 core context (") + SDL_GetError() + ").");
    return nullptr;
  }
  KeepLibrariesLoaded();
  KeepFreedHeapForReuse();
  backend->renderer_ = GlRenderer::Create(&LookUpGl, settings.samples);
  if (!backend->renderer_) return nullptr;
  std::unique_ptr<UiLayer> interface = UiLayer::Create(backend->renderer_->Functions());
  if (!interface) return nullptr;
  backend->interface_ = interface.get();
  backend->renderer_->AddLayer(std::move(interface));
  backend->cursor_ = std::make_unique<SdlCursor>();
  backend->renderer_->SetKeepFrames(settings.keepFrames);
  backend->SetVsync(settings.vsync);
  Log::Info("Drawing with " + backend->renderer_->Description() + ", " +
            std::to_string(backend->renderer_->Samples()) + " samples per pixel" +
            (backend->pacer_.Vsync() ? ", vsync." : ", no vsync."));

  backend->audioWanted_ = settings.audio;
  backend->fixedTimeStep_ = settings.fixedTimeStep;
  backend->lastFrameStart_ = SDL_GetPerformanceCounter();
  backend->UpdateDrawableSize();
  return backend;
}

SdlBackend::~SdlBackend() {
  audio_.reset();
  cursor_.reset();         // before SDL_Quit, which would free its cursor under it
  eventFilter_ = nullptr;  // it may reach into one of the renderer's layers
  renderer_.reset();       // its GL objects go while the context is still there
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  ReleaseHangUp();
  SDL_Quit();
}

double SdlBackend::Now() const {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(counterFrequency_);
}

bool SdlBackend::SetVsync(bool on) {
  bool waits = false;
  if (on) {
    // Adaptive vsync tears a late frame rather than waiting a whole refresh for it.
    waits = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  } else {
    SDL_GL_SetSwapInterval(0);
  }
  pacer_.SetDisplay(waits, 0.0);
  UpdateDisplay();
  return waits;
}

void SdlBackend::UpdateDisplay() {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  const double refresh =
      display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0.0;
  pacer_.SetDisplay(pacer_.Vsync(), refresh);
}

void SdlBackend::UpdateDrawableSize() {
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  // A minimised window has no pixels; the screen keeps its last size meanwhile.
  if (drawableWidth_ > 0 && drawableHeight_ > 0) Screen::SetSize(drawableWidth_, drawableHeight_);
}

bool SdlBackend::PollEvents(World& world) {
  if (!mixer_) mixer_ = AudioSystem::Of(world).SharedMixer();
  InputSystem& input = world.Input();
  if (reportedInput_ != &input) {
    SdlInput::ReportDevices(input, SDL_GetNumTouchDevices());
    reportedInput_ = &input;
  }
  WindowGeometry geometry;
  SDL_GetWindowSize(window_, &geometry.windowWidth, &geometry.windowHeight);
  geometry.drawableWidth = drawableWidth_;
  geometry.drawableHeight = drawableHeight_;
  bool open = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) UpdateDisplay();
        break;
      case SDL_KEYDOWN:
        if (kF11TogglesFullscreen && event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0)
          ToggleFullscreen();
        break;
      case SDL_FINGERDOWN:
        // A touchscreen plugged in after start: touches tell of it.
        if (event.tfinger.touchId != SDL_MOUSE_TOUCHID)
          input.SetConnected(InputDeviceKind::Touchscreen, true);
        break;
      default:
        break;
    }
    if (eventFilter_ && eventFilter_(event)) continue;
    if (const std::optional<RawInput> raw = input_->Translate(event, geometry)) input.Queue(*raw);
  }
  UpdateDrawableSize();
  return open && hangUpReceived == 0;
}

double SdlBackend::FrameDelta(const World& world) {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  double delta =
      static_cast<double>(now - lastFrameStart_) / static_cast<double>(counterFrequency_);
  lastFrameStart_ = now;
  presentedThisFrame_ = false;
  if (fixedTimeStep_ || world.Clock().FrameCount() == 0) {
    // A fixed step, or the first frame, which has no frame before it: one frame
    // at the target rate.
    const int target = world.Clock().TargetFrameRate();
    delta = target > 0 ? 1.0 / target : HeadlessBackend::kFixedStep;
  }
  delta = delta < kMaxFrameDelta ? delta : kMaxFrameDelta;
  // Without a device the sound is mixed at the frame's pace and dropped, so that
  // sounds end and sources stop as they would if heard.
  if (!audio_ && mixer_) unheardMix_.Advance(*mixer_, delta);
  return delta;
}

void SdlBackend::Draw(World& world) {
  if (drawableWidth_ <= 0 || drawableHeight_ <= 0) return;
  renderer_->DrawFrame(world, drawableWidth_, drawableHeight_);
  SDL_GL_SwapWindow(window_);
  presentedThisFrame_ = true;
  if (firstFrameSeconds_ < 0.0) {
    firstFrameSeconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - kLoadedAt).count();
  }
}

void SdlBackend::EndFrame(const World& world) {
  // What the frame asked for shows from its end on.
  cursor_->Apply(PointerCursor::Current());
  if (audioWanted_ && presentedThisFrame_) {
    // Opening the device can take a tenth of a second while the sound system is
    // probed; it waits until the first picture is up, so the window shows at once.
    audioWanted_ = false;
    if (mixer_) audio_ = SdlAudioDevice::Open(mixer_);
  }
  if (fixedTimeStep_) return;
#ifdef __EMSCRIPTEN__
  // The browser's frame callback paces the loop, held to the target rate by a
  // StepGate around it; a wait here would hang the page.
  static_cast<void>(world);
#else
  const double wait =
      pacer_.WaitAfterFrame(Now(), world.Clock().TargetFrameRate(), presentedThisFrame_);
  if (wait <= 0.0) return;
  const double until = Now() + wait;
  // Sleep in whole milliseconds to within one of the deadline, then spin the rest:
  // a sleep can overshoot by most of a millisecond.
  const double sleepMs = (wait - 0.001) * 1000.0;
  if (sleepMs >= 1.0) SDL_Delay(static_cast<Uint32>(sleepMs));
  while (Now() < until) {
  }
#endif
}

bool SdlBackend::SaveScreenshot(const std::filesystem::path& file, std::string& error) const {
  if (!renderer_->KeepsFrames()) {
    error = "frames are not kept; keep them (SetKeepFrames) before the frame to capture";
    return false;
  }
  const std::optional<RgbaImage> frame = renderer_->ReadLastFrame();
  if (!frame) {
    error = "no frame has been drawn yet";
    return false;
  }
  return PngFile::Write(file, *frame, /*bottomUp=*/true, error);
}

void SdlBackend::SetFullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("The window cannot change to ") +
                 (fullscreen ? "fullscreen" : "a window") + ": " + SDL_GetError());
  }
}

void SdlBackend::ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

void SdlBackend::SetKeepFrames(bool keep) { renderer_->SetKeepFrames(keep); }

bool SdlBackend::IsFullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlBackend::PresentEmptyFrame() {
  renderer_->DrawEmptyFrame(drawableWidth_, drawableHeight_);
  SDL_GL_SwapWindow(window_);
}

void SdlBackend::FinishGpu() { renderer_->Finish(); }

}  // namespace engine
