// One frame of a scene with many objects, each with one updating component and
// one running sequence. Reports the cost per object per frame.

#include <chrono>

#include <benchmark/benchmark.h>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/sequence.h"
#include "engine/scene/world.h"

namespace {

class Spinner : public engine::Component {
 protected:
  void OnUpdate() override {
    engine::Transform& t = GetTransform();
    t.SetLocalPosition(t.LocalPosition() + engine::Vector3{0.001f, 0, 0});
  }
};

engine::Sequence Ticker(int& ticks) {
  for (;;) {
    ++ticks;
    co_await engine::NextFrame{};
  }
}

void BM_FrameWithObjects(benchmark::State& state) {
  const auto objectCount = static_cast<int>(state.range(0));
  engine::World world;
  world.RegisterScene("Bench", [](engine::World&) {});
  world.LoadScene("Bench");
  world.CompletePendingLoads();
  int ticks = 0;
  for (int i = 0; i < objectCount; ++i) {
    auto& spinner = world.CreateObject("object").AddComponent<Spinner>();
    spinner.StartSequence(Ticker(ticks));
  }
  world.Step(engine::HeadlessBackend::kFixedStep);  // starts every component

  const auto began = std::chrono::steady_clock::now();
  for (auto _ : state) {
    world.Step(engine::HeadlessBackend::kFixedStep);
  }
  const auto elapsed =
      std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - began).count();
  benchmark::DoNotOptimize(ticks);
  // The goal is below 100 ns per object per frame.
  state.counters["ns_per_object_per_frame"] =
      elapsed / (static_cast<double>(state.iterations()) * objectCount);
}
BENCHMARK(BM_FrameWithObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
