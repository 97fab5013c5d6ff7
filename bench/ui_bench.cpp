// One headless frame of a title-screen-sized canvas: the world's step (with the
// event system's hit test of a moving mouse) and the walk a drawer makes over
// every graphic and its screen corners. Reports CPU time per frame and the
// widget count; the goal is below 200 µs per frame.
//
// Then the game's own title screen, booted headless as the game boots (logo,
// then title): one frame's step, and the drawer's CPU side of a frame (every
// quad, the texts' glyphs included) with its text layouts kept between frames
// against laid out afresh every frame, as they were before the drawer kept them.

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/backend/gl/ui_quads.h"
#include "engine/backend/gl/ui_text_layouts.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/platform/paths.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_widget.h"
#include "engine/ui/widget_factory.h"
#include "engine/ui/widget_paths.h"

#include "bench/booted_title.h"

namespace {

using engine::Vector2;

engine::RectTransform& Place(engine::GameObject& parent, const std::string& name, Vector2 size,
                             Vector2 at) {
  engine::RectTransform& rect = engine::CreateRect(parent, name);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(at);
  return rect;
}

void AddButton(engine::GameObject& parent, const std::string& name, Vector2 size, Vector2 at) {
  engine::RectTransform& rect = Place(parent, name, size, at);
  rect.Owner().AddComponent<engine::Image>();
  rect.Owner().AddComponent<engine::Button>();
  engine::RectTransform& label = Place(rect.Owner(), "Label", size, {});
  label.Owner().AddComponent<engine::TextWidget>(name);
}

// A backdrop, a title, a menu of four buttons with an icon each, a footer of
// five language buttons, the version and eight clouds: 40 widgets.
void BuildTitleScreen(engine::World& world) {
  engine::GameObject& root = engine::CreateCanvas(world, "Titlescreen").Owner();
  root.AddComponent<engine::CanvasGroup>();
  Place(root, "Backdrop", {1920, 1080}, {}).Owner().AddComponent<engine::Image>();
  Place(root, "Title", {1200, 200}, {0, 380})
      .Owner()
      .AddComponent<engine::TextWidget>("Brackenfold");
  engine::RectTransform& menu = Place(root, "Menu", {700, 700}, {0, -40});
  menu.Owner().AddComponent<engine::CanvasGroup>();
  menu.Owner().AddComponent<engine::Image>();
  const char* entries[] = {"Play", "Levels", "Settings", "Help"};
  for (int i = 0; i < 4; ++i) {
    const std::string name = entries[i];
    AddButton(menu.Owner(), name, {500, 140}, {0, 240.0f - 160.0f * static_cast<float>(i)});
    Place(menu.Owner(), name + "Icon", {100, 100}, {-200, 240.0f - 160.0f * static_cast<float>(i)})
        .Owner()
        .AddComponent<engine::Image>();
  }
  engine::RectTransform& footer = Place(root, "Footer", {1920, 160}, {0, -460});
  footer.Owner().AddComponent<engine::Image>();
  const char* languages[] = {"English", "Nederlands", "Français", "Deutsch", "Español"};
  for (int i = 0; i < 5; ++i) {
    AddButton(footer.Owner(), languages[i], {300, 120},
              {-720.0f + 360.0f * static_cast<float>(i), 0});
    Place(footer.Owner(), std::string(languages[i]) + "Flag", {60, 40},
          {-840.0f + 360.0f * static_cast<float>(i), 0})
        .Owner()
        .AddComponent<engine::Image>();
  }
  Place(root, "Version", {200, 60}, {860, -500}).Owner().AddComponent<engine::TextWidget>("V0.1.0");
  for (int i = 0; i < 8; ++i) {
    Place(root, "Cloud" + std::to_string(i), {300, 150},
          {-840.0f + 240.0f * static_cast<float>(i), 250})
        .Owner()
        .AddComponent<engine::Image>()
        .SetRaycastTarget(false);
  }
}

void BM_TitleScreenFrame(benchmark::State& state) {
  engine::Screen::SetSize(1920, 1080);
  engine::World world;
  world.RegisterScene("Bench", BuildTitleScreen);
  world.LoadScene("Bench");
  world.CompletePendingLoads();
  world.Step(engine::HeadlessBackend::kFixedStep);
  const std::size_t widgets = engine::VisibleWidgets(world).size();

  std::vector<engine::DrawItem> items;
  float checksum = 0.0f;
  int frame = 0;
  for (auto _ : state) {
    // The mouse sweeps across the menu, so hovers change as a player's would.
    world.Input().MouseMove({660.0f + static_cast<float>(frame % 60) * 10.0f, 600.0f});
    world.Step(engine::HeadlessBackend::kFixedStep);
    engine::CollectDrawItems(world, items);
    for (const engine::DrawItem& item : items)
      checksum += item.placement.ScreenCorners()[2].x * item.group.opacity;
    ++frame;
  }
  benchmark::DoNotOptimize(checksum);
  state.counters["widgets"] = static_cast<double>(widgets);
  state.counters["graphics"] = static_cast<double>(items.size());
}
BENCHMARK(BM_TitleScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_GameTitleScreenFrame(benchmark::State& state) {
  engine::Screen::SetSize(1920, 1080);
  engine::HeadlessBackend backend;
  bench::BootedTitle title(backend);
  if (!title.Settled()) {
    state.SkipWithError("the boot did not reach the title screen");
    return;
  }
  engine::World& world = title.World();
  const std::size_t widgets = engine::VisibleWidgets(world).size();
  int frame = 0;
  for (auto _ : state) {
    world.Input().MouseMove({660.0f + static_cast<float>(frame % 60) * 10.0f, 600.0f});
    world.Step(engine::HeadlessBackend::kFixedStep);
    ++frame;
  }
  state.counters["widgets"] = static_cast<double>(widgets);
}
BENCHMARK(BM_GameTitleScreenFrame)->Unit(benchmark::kMicrosecond);

// Stands in for the GL texture cache: every picture in one atlas, every glyph
// page a texture of its own.
class BenchTextures final : public engine::UiTextureSource {
 public:
  engine::UiTextureRegion Resolve(const engine::Sprite&) override { return {}; }
  unsigned CoverageTexture(const engine::AtlasPage& page) override { return 1000 + page.Id(); }
};

// The drawer's CPU side of frames of the world's canvases. Argument 1: the text
// layouts kept from frame to frame; 0: every text laid out each frame.
void DrawerFrames(benchmark::State& state, const engine::World& world) {
  const auto font =
      engine::Font::FromFile(engine::Paths::AssetsPath() / "fonts" / "Andika-Regular.ttf");
  if (!font) {
    state.SkipWithError("the font cannot be read");
    return;
  }
  const bool keep = state.range(0) != 0;
  engine::TextLayouter layouter;
  auto layouts = std::make_unique<engine::UiTextLayouts>(layouter);
  BenchTextures textures;
  engine::UiQuadList quads;
  const auto frame = [&] {
    if (!keep) layouts = std::make_unique<engine::UiTextLayouts>(layouter);
    layouts->BeginFrame();
    quads.Begin(1920, 1080);
    quads.AddCanvases(world, textures, {layouts.get(), font});
  };
  frame();  // fills the atlases and the shaping cache
  const std::size_t texts = layouts->Kept();
  std::size_t laidOut = 0;
  for (auto _ : state) {
    const std::size_t before = keep ? layouts->LayoutsMade() : 0;
    frame();
    laidOut += layouts->LayoutsMade() - before;
    benchmark::DoNotOptimize(quads.Vertices().data());
  }
  state.counters["texts"] = static_cast<double>(texts);
  state.counters["quads"] = static_cast<double>(quads.QuadCount());
  state.counters["layouts_per_frame"] =
      static_cast<double>(laidOut) / static_cast<double>(state.iterations());
}

void BM_TitleScreenQuads(benchmark::State& state) {
  engine::Screen::SetSize(1920, 1080);
  engine::World world;
  world.RegisterScene("Bench", BuildTitleScreen);
  world.LoadScene("Bench");
  world.CompletePendingLoads();
  world.Step(engine::HeadlessBackend::kFixedStep);
  DrawerFrames(state, world);
}
BENCHMARK(BM_TitleScreenQuads)->ArgName("kept")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_GameTitleScreenQuads(benchmark::State& state) {
  engine::Screen::SetSize(1920, 1080);
  engine::HeadlessBackend backend;
  bench::BootedTitle title(backend);
  if (!title.Settled()) {
    state.SkipWithError("the boot did not reach the title screen");
    return;
  }
  DrawerFrames(state, title.World());
}
BENCHMARK(BM_GameTitleScreenQuads)->ArgName("kept")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
