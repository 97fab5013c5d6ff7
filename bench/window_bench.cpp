// Frames of 300 lit boxes in a real window on whatever GL the machine has (under
// xvfb-run: Mesa's software renderer), against an empty frame that only clears
// and swaps. With one mesh the boxes are one instanced draw; with a mesh each
// they are 300 draws, which gives the cost of a draw call. Skips without a display.

#include <benchmark/benchmark.h>

#include "engine/backend/sdl/frame_bench.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"

namespace {

void BuildBoxes(engine::World& world, int meshCount) {
  engine::GameObject& eye = world.CreateObject("Camera");
  eye.SetTag(std::string(engine::Camera::kMainCameraTag));
  eye.GetTransform().SetPosition({0, 14, -14});
  eye.GetTransform().LookAt({0, 0, 0});
  eye.AddComponent<engine::Camera>();
  std::vector<std::shared_ptr<const engine::Mesh>> meshes;
  for (int i = 0; i < meshCount; ++i)
    meshes.push_back(std::make_shared<const engine::Mesh>(engine::Mesh::Box({0.8f, 0.5f, 0.8f})));
  std::vector<std::shared_ptr<engine::Material>> looks;
  for (int i = 0; i < 6; ++i) {
    auto look = std::make_shared<engine::Material>("Lit");
    look->SetColor(engine::Material::kBaseColor,
                   {0.3f + 0.1f * static_cast<float>(i), 0.5f, 0.8f, 1});
    looks.push_back(look);
  }
  for (int i = 0; i < 300; ++i) {
    engine::GameObject& box = world.CreateObject("box");
    box.GetTransform().SetPosition(
        {static_cast<float>(i % 20) - 9.5f, 0, static_cast<float>(i / 20) - 7.0f});
    auto& renderer = box.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(meshes[static_cast<std::size_t>(i % meshCount)]);
    renderer.SetSharedMaterial(looks[static_cast<std::size_t>(i % 6)]);
  }
}

void BM_ThreeHundredLitBoxes(benchmark::State& state) {
  auto backend = engine::SdlBackend::Open({.vsync = false, .audio = false});
  if (!backend) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  engine::World world;
  world.RegisterScene("Boxes", [](engine::World&) {});
  world.LoadScene("Boxes");
  world.CompletePendingLoads();
  BuildBoxes(world, static_cast<int>(state.range(0)));
  engine::FrameBenchReport report;
  for (auto _ : state) report = engine::FrameBench::Run(world, *backend, 300);
  state.counters["median_ms"] = report.sceneMedianMs;
  state.counters["p99_ms"] = report.sceneP99Ms;
  state.counters["empty_median_ms"] = report.emptyMedianMs;
  state.counters["scene_over_empty"] = report.sceneMedianMs / report.emptyMedianMs;
  state.counters["draw_calls"] = report.drawCallsPerFrame;
  state.counters["us_per_draw_call"] = report.MicrosecondsPerDrawCall();
  state.counters["us_per_object"] = report.MicrosecondsPerObject();
}
BENCHMARK(BM_ThreeHundredLitBoxes)
    ->ArgName("meshes")
    ->Arg(1)
    ->Arg(300)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
