// Frames of 300 lit boxes in a real window on whatever GL the machine has (under
// xvfb-run: Mesa's software renderer), against an empty frame that only clears
// and swaps. With one mesh the boxes are one instanced draw; with a mesh each
// they are 300 draws. The same pixels either way, so the difference is what the
// 299 extra draw calls cost. Skips without a display.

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

engine::FrameBenchReport Bench(engine::SdlBackend& backend, int meshCount) {
  engine::World world;
  world.RegisterScene("Boxes", [](engine::World&) {});
  world.LoadScene("Boxes");
  world.CompletePendingLoads();
  BuildBoxes(world, meshCount);
  return engine::FrameBench::Run(world, backend, 300);
}

void BM_ThreeHundredLitBoxes(benchmark::State& state) {
  auto backend = engine::SdlBackend::Open({.vsync = false, .audio = false});
  if (!backend) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  engine::FrameBenchReport instanced;
  engine::FrameBenchReport separate;
  for (auto _ : state) {
    instanced = Bench(*backend, 1);
    separate = Bench(*backend, 300);
  }
  state.counters["empty_ms"] = instanced.emptyMedianMs;
  state.counters["instanced_ms"] = instanced.sceneMedianMs;
  state.counters["instanced_p99_ms"] = instanced.sceneP99Ms;
  state.counters["instanced_over_empty"] = instanced.sceneMedianMs / instanced.emptyMedianMs;
  state.counters["separate_ms"] = separate.sceneMedianMs;
  state.counters["separate_p99_ms"] = separate.sceneP99Ms;
  state.counters["separate_over_empty"] = separate.sceneMedianMs / separate.emptyMedianMs;
  // Above the empty frame, per draw, as the figure is usually given; and what a
  // draw call itself adds, the pixels being the same.
  state.counters["us_per_draw"] = separate.MicrosecondsPerDrawCall();
  state.counters["us_per_extra_call"] = (separate.sceneMedianMs - instanced.sceneMedianMs) *
                                        1000.0 / (separate.drawCallsPerFrame - 1.0);
}
BENCHMARK(BM_ThreeHundredLitBoxes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
