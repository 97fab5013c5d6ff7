// The canvases' draw calls in a real window: a canvas laid out like the title
// screen (a banner with the game's name and logo, the Play button, the version
// label, the language footer with its flags) over a small 3-D scene. Every
// picture is small enough for the atlas page and the panels share its white
// corner; each text is a run on its glyph page, so a batch breaks where a text
// lies over a picture. The figure to watch is interface_draw_calls (goal: 8 or
// fewer for the title screen). Pictures are drawn here in code. With
// --screenshot=FILE the last frame is also written as a PNG, to look at.
// Then the game's own screens, booted as the game boots: the title screen, timed
// once the logo is gone (--game-screenshot=FILE writes its frame), its level
// select, the first level's story and a level in play. Skips without a display.

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "engine/assets/png_file.h"
#include "engine/backend/frame_loop.h"
#include "engine/backend/gl/gl_renderer.h"
#include "engine/backend/gl/ui_layer.h"
#include "engine/backend/sdl/frame_bench.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/platform/paths.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_widget.h"
#include "engine/ui/widget_factory.h"

#include "bench/booted_title.h"
#include "game/flow/loading_screen.h"
#include "game/flow/transition_game.h"
#include "game/state/game_manager.h"
#include "game/ui/title_screen.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector2;

std::string screenshotFile;
std::string gameScreenshotFile;

// A rounded rectangle in a colour, with a soft one-pixel edge and a lighter top half.
engine::RgbaImage RoundedPanel(int width, int height, float radius, engine::Color color) {
  engine::RgbaImage image{width, height, {}};
  image.pixels.reserve(static_cast<std::size_t>(width * height * 4));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      const float py = static_cast<float>(y) + 0.5f;
      const float dx = std::max({radius - px, px - (static_cast<float>(width) - radius), 0.0f});
      const float dy = std::max({radius - py, py - (static_cast<float>(height) - radius), 0.0f});
      const float outside = std::sqrt(dx * dx + dy * dy) - radius;
      const float cover = std::clamp(0.5f - outside, 0.0f, 1.0f);
      const float light = y < height / 2 ? 1.0f : 0.85f;
      for (const float channel : {color.r * light, color.g * light, color.b * light}) {
        image.pixels.push_back(static_cast<std::uint8_t>(std::lround(channel * 255.0f)));
      }
      image.pixels.push_back(static_cast<std::uint8_t>(std::lround(cover * 255.0f)));
    }
  }
  return image;
}

// A flag of three bands, across or down.
engine::RgbaImage Flag(engine::Color a, engine::Color b, engine::Color c, bool down) {
  engine::RgbaImage image{48, 32, {}};
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 48; ++x) {
      const int band = down ? x / 16 : y * 3 / 32;
      const engine::Color& color = band == 0 ? a : (band == 1 ? b : c);
      for (const float channel : {color.r, color.g, color.b, 1.0f})
        image.pixels.push_back(static_cast<std::uint8_t>(std::lround(channel * 255.0f)));
    }
  }
  return image;
}

class BenchAssets {
 public:
  BenchAssets()
      : root_(fs::temp_directory_path() /
              ("brackenfold-interface-bench-" + std::to_string(::getpid()))),
        previous_(engine::Paths::AssetsPath()) {
    fs::create_directories(root_ / "Interface");
    fs::create_directories(root_ / "fonts");
    std::error_code copyError;
    fs::copy_file(previous_ / engine::UiLayer::kFontFile, root_ / engine::UiLayer::kFontFile,
                  copyError);
    if (copyError) std::cerr << "the font: " << copyError.message() << "\n";
    engine::Paths::SetAssetsPath(root_);
    Write("Interface/panel", RoundedPanel(64, 64, 20.0f, {0.98f, 0.93f, 0.78f, 1}));
    Write("Interface/button", RoundedPanel(64, 64, 24.0f, {0.36f, 0.72f, 0.32f, 1}));
    Write("Interface/logo", RoundedPanel(160, 96, 40.0f, {0.93f, 0.55f, 0.26f, 1}));
    Write("Interface/flag_en",
          Flag({0.1f, 0.2f, 0.6f, 1}, {1, 1, 1, 1}, {0.8f, 0.1f, 0.1f, 1}, false));
    Write("Interface/flag_fr",
          Flag({0.1f, 0.2f, 0.6f, 1}, {1, 1, 1, 1}, {0.85f, 0.1f, 0.15f, 1}, true));
    Write("Interface/flag_de",
          Flag({0.1f, 0.1f, 0.1f, 1}, {0.85f, 0.1f, 0.1f, 1}, {1, 0.8f, 0, 1}, false));
  }
  ~BenchAssets() {
    engine::Paths::SetAssetsPath(previous_);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

 private:
  void Write(const std::string& key, const engine::RgbaImage& image) const {
    std::string error;
    if (!engine::PngFile::Write(root_ / (key + ".png"), image, false, error))
      std::cerr << key << ": " << error << "\n";
  }

  fs::path root_;
  fs::path previous_;
};

engine::Image& Widget(engine::GameObject& parent, const std::string& name, const std::string& key,
                      Vector2 size, Vector2 at, Vector2 anchor = {0.5f, 0.5f},
                      engine::Borders border = {}) {
  engine::RectTransform& rect = engine::CreateRect(parent, name);
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(at);
  auto& image = rect.Owner().AddComponent<engine::Image>();
  engine::Sprite sprite;
  sprite.textureKey = key;
  sprite.pixelSize = {64, 64};
  sprite.border = border;
  image.SetSprite(sprite);
  if (!border.IsZero()) image.SetType(engine::Image::Type::Sliced);
  return image;
}

engine::TextWidget& Label(engine::GameObject& parent, const std::string& text, float size,
                          engine::Color color) {
  engine::RectTransform& rect = engine::CreateRect(parent, "Label");
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  auto& label = rect.Owner().AddComponent<engine::TextWidget>(text);
  label.SetFontSize(size);
  label.SetColor(color);
  return label;
}

void BuildTitleScreen(engine::World& world) {
  engine::GameObject& eye = world.CreateObject("Camera");
  eye.SetTag(std::string(engine::Camera::kMainCameraTag));
  eye.GetTransform().SetPosition({0, 9, -9});
  eye.GetTransform().LookAt({0, 0, 0});
  eye.AddComponent<engine::Camera>().SetBackgroundColor({0.55f, 0.78f, 0.92f, 1});
  auto ground = std::make_shared<engine::Material>("Lit");
  ground->SetColor(engine::Material::kBaseColor, {0.45f, 0.7f, 0.35f, 1});
  auto box = std::make_shared<const engine::Mesh>(engine::Mesh::Box({1, 1, 1}));
  for (int i = 0; i < 25; ++i) {
    engine::GameObject& tile = world.CreateObject("tile");
    tile.GetTransform().SetPosition(
        {static_cast<float>(i % 5) * 1.1f - 2.2f, 0, static_cast<float>(i / 5) * 1.1f - 2.2f});
    tile.GetTransform().SetLocalScale({1, 0.3f, 1});
    auto& renderer = tile.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(box);
    renderer.SetSharedMaterial(ground);
  }

  engine::GameObject& root = engine::CreateCanvas(world, "Titlescreen").Owner();
  engine::GameObject& menu = engine::CreateRect(root, "Menu").Owner();
  menu.GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
  menu.GetComponent<engine::RectTransform>()->SetSizeDelta({0, 0});
  const engine::Borders panelBorder{20, 20, 20, 20};
  engine::Image& banner =
      Widget(menu, "Banner", "Interface/panel", {1100, 260}, {0, -190}, {0.5f, 1}, panelBorder);
  engine::Image& logo = Widget(banner.Owner(), "Logo", "Interface/logo", {200, 160}, {-420, 0});
  engine::Sprite logoPicture = logo.GetSprite();
  logoPicture.pixelSize = {160, 96};
  logo.SetSprite(logoPicture);
  logo.SetPreserveAspect(true);
  Label(banner.Owner(), "Brackenfold", 96, {0.45f, 0.25f, 0.1f, 1}).SetOutlineColor({1, 1, 1, 1});
  engine::Image& play = Widget(menu, "Play", "Interface/button", {440, 150}, {0, -60}, {0.5f, 0.5f},
                               {24, 24, 24, 24});
  Label(play.Owner(), "Play", 72, {1, 1, 1, 1});
  engine::Image& footer = Widget(menu, "Footer", "", {1920, 120}, {0, 60}, {0.5f, 0});
  footer.SetColor({0.2f, 0.25f, 0.35f, 0.75f});
  const char* flags[] = {"Interface/flag_en", "Interface/flag_fr", "Interface/flag_de"};
  for (int i = 0; i < 3; ++i) {
    Widget(footer.Owner(), std::string("Language") + std::to_string(i), flags[i], {96, 64},
           {static_cast<float>(i - 1) * 130.0f, 0});
  }
  engine::Image& version = Widget(menu, "Version", "", {180, 56}, {-110, 40}, {1, 0});
  version.SetColor({1, 1, 1, 0.35f});
  Label(version.Owner(), "V0.1.0", 36, {0.1f, 0.1f, 0.2f, 1});
}

void BM_TitleScreenCanvas(benchmark::State& state) {
  const bool screenshot = !screenshotFile.empty();
  auto backend =
      engine::SdlBackend::Open({.vsync = false, .audio = false, .keepFrames = screenshot});
  if (!backend) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  const BenchAssets assets;
  engine::FrameBenchReport report;
  engine::DrawStats stats;
  for (auto _ : state) {
    engine::World world;
    world.RegisterScene("Title", [](engine::World&) {});
    world.LoadScene("Title");
    world.CompletePendingLoads();
    BuildTitleScreen(world);
    report = engine::FrameBench::Run(world, *backend, 120);
    engine::FrameLoop loop(world, *backend);
    loop.RunFrame();
    stats = backend->Renderer().LastStats();
    if (screenshot) {
      std::string error;
      if (!backend->SaveScreenshot(screenshotFile, error)) std::cerr << error << "\n";
    }
  }
  state.counters["interface_draw_calls"] = static_cast<double>(stats.interfaceDrawCalls);
  state.counters["draw_calls"] = static_cast<double>(stats.drawCalls);
  state.counters["frame_ms"] = report.sceneMedianMs;
  state.counters["empty_ms"] = report.emptyMedianMs;
  std::cout << "title-screen canvas: " << stats.interfaceDrawCalls
            << " interface draw calls (goal 8 or fewer), " << stats.drawCalls << " in the frame; "
            << report.Format() << "\n";
}
BENCHMARK(BM_TitleScreenCanvas)->Iterations(1)->Unit(benchmark::kMillisecond);

// A booted game's frame figures as the benchmark's counters.
void CountFrames(benchmark::State& state, const engine::FrameBenchReport& report) {
  state.counters["interface_draw_calls"] = report.interfaceDrawCallsPerFrame;
  state.counters["draw_calls"] = report.drawCallsPerFrame;
  state.counters["frame_ms"] = report.sceneMedianMs;
  state.counters["empty_ms"] = report.emptyMedianMs;
}

// The game's own title screen in the window, timed once the boot has handed
// over to it (the logo and its fade are over).
void BM_GameTitleScreen(benchmark::State& state) {
  const bool screenshot = !gameScreenshotFile.empty();
  auto backend =
      engine::SdlBackend::Open({.vsync = false, .audio = false, .keepFrames = screenshot});
  if (!backend) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  engine::FrameBenchReport report;
  for (auto _ : state) {
    bench::BootedTitle title(*backend);
    if (!title.Settled()) {
      state.SkipWithError("the boot did not reach the title screen");
      return;
    }
    report = engine::FrameBench::Run(title.World(), *backend, 120);
    if (screenshot) {
      std::string error;
      title.Loop().RunFrame();
      if (!backend->SaveScreenshot(gameScreenshotFile, error)) std::cerr << error << "\n";
    }
  }
  CountFrames(state, report);
  std::cout << "the game's title screen: " << report.interfaceDrawCallsPerFrame
            << " interface draw calls (goal 8 or fewer), " << report.drawCallsPerFrame
            << " in the frame; " << report.Format() << "\n";
}
BENCHMARK(BM_GameTitleScreen)->Iterations(1)->Unit(benchmark::kMillisecond);

// Runs frames until `done` holds; false when a minute of frames went by first.
template <typename Done>
bool RunUntil(bench::BootedTitle& title, Done done) {
  for (int frame = 0; frame < 60 * 30; ++frame) {
    if (done()) return true;
    if (!title.Loop().RunFrame()) return false;
  }
  return done();
}

// From the booted title with slot 1 in use, once its buttons answer: starts a
// level the way its button does.
bool StartLevelFromTheTitle(bench::BootedTitle& title, int level) {
  if (!RunUntil(title, [] { return game::TitleScreen::current->canInteract; })) return false;
  game::GameManager::SetCurrentSaveSlot(0);
  game::TitleScreen::current->GoToLevel(level);
  return true;
}

// Boots the game's title in a window, brings it to the screen that `reach` makes
// (false when it could not: the bench is skipped with `failure`), and times 120
// frames from there.
std::optional<engine::FrameBenchReport> BenchFromTheTitle(
    benchmark::State& state, const std::function<bool(bench::BootedTitle&)>& reach,
    const char* failure) {
  auto backend = engine::SdlBackend::Open({.vsync = false, .audio = false});
  if (!backend) {
    state.SkipWithError("no display: run under xvfb-run");
    return std::nullopt;
  }
  engine::FrameBenchReport report;
  for (auto _ : state) {
    bench::BootedTitle title(*backend);
    if (!title.Settled() || !reach(title)) {
      state.SkipWithError(failure);
      return std::nullopt;
    }
    report = engine::FrameBench::Run(title.World(), *backend, 120);
  }
  CountFrames(state, report);
  return report;
}

// The title screen with the level select open (its grid of twelve levels and
// the tabs over the scenery), against the empty frame: the goal is the puzzle
// screen's, a median frame below three empty ones.
void BM_GameLevelSelect(benchmark::State& state) {
  const std::optional<engine::FrameBenchReport> report = BenchFromTheTitle(
      state,
      [](bench::BootedTitle& title) {
        // The title's buttons answer one second after it starts.
        if (!RunUntil(title, [] { return game::TitleScreen::current->canInteract; })) return false;
        game::GameManager::SetCurrentSaveSlot(0);
        game::TitleScreen::current->GoToLevelSelect();
        // The select's slide in, over before the timing starts.
        for (int i = 0; i < 30; ++i) title.Loop().RunFrame();
        return std::string_view(game::TitleScreen::current->OpenPanel()) == "Levelselect";
      },
      "the level select did not open");
  if (!report) return;
  const double ratio =
      report->emptyMedianMs > 0.0 ? report->sceneMedianMs / report->emptyMedianMs : 0.0;
  state.counters["over_empty"] = ratio;
  std::cout << "the level select over the title: " << ratio
            << " empty frames a frame at the median (goal below 3), "
            << report->interfaceDrawCallsPerFrame << " interface draw calls; " << report->Format()
            << "\n";
}
BENCHMARK(BM_GameLevelSelect)->Iterations(1)->Unit(benchmark::kMillisecond);

// Starts `level` from the title as a child would, waits until `reached` and
// times the window from there.
void BenchALevelStartedFromTheTitle(benchmark::State& state, int level,
                                    const std::function<bool(bench::BootedTitle&)>& reached,
                                    std::string_view what, const char* failure) {
  const std::optional<engine::FrameBenchReport> report = BenchFromTheTitle(
      state,
      [&](bench::BootedTitle& title) {
        return StartLevelFromTheTitle(title, level) &&
               RunUntil(title, [&] { return reached(title); });
      },
      failure);
  if (!report) return;
  std::cout << what << ": " << report->interfaceDrawCallsPerFrame << " interface draw calls, "
            << report->drawCallsPerFrame << " in the frame; " << report->Format() << "\n";
}

// The first level's story over the title, its screen in and its fade over.
void BM_GameStory(benchmark::State& state) {
  BenchALevelStartedFromTheTitle(
      state, 0,
      [](bench::BootedTitle&) {
        const game::TransitionGame* story = game::TransitionGame::current.Get();
        return story && story->CurrentScreen() && !story->FadeUnderWay();
      },
      "the first level's story", "the story did not come up");
}
BENCHMARK(BM_GameStory)->Iterations(1)->Unit(benchmark::kMillisecond);

// The second level in play, its interface up and the loading screen gone.
void BM_GamePuzzle(benchmark::State& state) {
  BenchALevelStartedFromTheTitle(
      state, 1,
      [](bench::BootedTitle& title) {
        const game::LoadingScreen* loading = game::LoadingScreen::current.Get();
        return title.World().ActiveSceneName() == game::GameManager::gameId && loading &&
               !loading->isShowing && !loading->IsFading();
      },
      "the second level with its interface", "the level did not come up");
}
BENCHMARK(BM_GamePuzzle)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  constexpr std::string_view kScreenshot = "--screenshot=";
  constexpr std::string_view kGameScreenshot = "--game-screenshot=";
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with(kScreenshot)) {
      screenshotFile = std::string(arg.substr(kScreenshot.size()));
    } else if (arg.starts_with(kGameScreenshot)) {
      gameScreenshotFile = std::string(arg.substr(kGameScreenshot.size()));
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
