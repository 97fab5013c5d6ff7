/*
 * Runs world frames without pacing, then bare presents, and boils the two lists of wall-clock
 * times down to medians, 99th percentiles and per-frame averages. Both kinds of frame wait in
 * FinishGpu before the clock is read, so the difference of their medians is what the scene costs,
 * which the report divides by draw calls and by objects. The clock's pacing is overridden for the
 * run and set again before the report is filled.
 */
#include "engine/backend/sdl/frame_bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

#include "engine/backend/gl/gl_renderer.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The value below which `share` of the sorted times lie.
double Percentile(std::vector<double> times, double share) {
  // A window closed early leaves a list empty, and size() - 1 would then wrap to a huge number.
  if (times.empty()) return 0.0;
  std::sort(times.begin(), times.end());
  // The nearest rank, halves rounded up. With 10 times the median takes 0.5 * 9 + 0.5 = 5, the
  // sixth smallest, and p99 takes 0.99 * 9 + 0.5 = 9.41, cut to 9, the largest.
  const auto index = static_cast<std::size_t>(share * static_cast<double>(times.size() - 1) + 0.5);
  return times[std::min(index, times.size() - 1)];
}

// The peak of the process since it started, not of the bench alone, so memory used while loading
// counts too.
double PeakResidentMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux gives kilobytes
}

}  // namespace

// The factor 1000 turns milliseconds into microseconds: medians of 5 ms and 1 ms with 200 draw
// calls give 20 us each.
double FrameBenchReport::MicrosecondsPerDrawCall() const {
  return drawCallsPerFrame > 0.0 ? (sceneMedianMs - emptyMedianMs) * 1000.0 / drawCallsPerFrame
                                 : 0.0;
}

double FrameBenchReport::MicrosecondsPerObject() const {
  return objectsPerFrame > 0.0 ? (sceneMedianMs - emptyMedianMs) * 1000.0 / objectsPerFrame : 0.0;
}

std::string FrameBenchReport::Format() const {
  char text[1024];
  // A very long renderer name cuts the end of the text off, but the buffer stays terminated.
  std::snprintf(
      text, sizeof text,
      "frame bench: %d frames at %dx%d on %s\n"
      "  scene frame: median %.3f ms, p99 %.3f ms (p99 / median %.2f)\n"
      "  empty frame: median %.3f ms, p99 %.3f ms\n"
      "  scene / empty at the median: %.2f\n"
      "  draw calls per frame: %.1f (%.1f of them the interface's) for %.1f objects; above the "
      "empty frame %.2f us per draw call, %.2f us per object\n"
      "  first frame: %.1f ms after start\n"
      "  peak resident memory: %.1f MB\n",
      frames, width, height, renderer.c_str(), sceneMedianMs, sceneP99Ms,
      sceneMedianMs > 0.0 ? sceneP99Ms / sceneMedianMs : 0.0, emptyMedianMs, emptyP99Ms,
      emptyMedianMs > 0.0 ? sceneMedianMs / emptyMedianMs : 0.0, drawCallsPerFrame,
      interfaceDrawCallsPerFrame, objectsPerFrame, MicrosecondsPerDrawCall(),
      MicrosecondsPerObject(), firstFrameMs, peakResidentMb);
  return text;
}

FrameBenchReport FrameBench::Run(World& world, SdlBackend& backend, int frames) {
  frames = std::max(frames, kLeastFrames);
  FrameClock& clock = world.Clock();
  const bool vsync = backend.SetVsync(false);
  int wishedRate = clock.TargetFrameRate();
  int wishedInterval = clock.RenderFrameInterval();

  FrameBenchReport report;
  std::vector<double> scene;
  std::vector<double> empty;
  double drawCalls = 0.0;
  double interfaceDrawCalls = 0.0;
  double objects = 0.0;
  bool open = true;
  // One frame of the world; a frame in which the game switched drawing off (its
  // first, say) is not a drawn frame.
  const auto sceneFrame = [&](bool timed) {
    // The game may set its pacing during any frame; it is put back after the run.
    clock.SetTargetFrameRate(0);
    clock.SetRenderFrameInterval(1);
    const Clock::time_point start = Clock::now();
    // A closed window does not break off this frame: it runs to its end, and the loops below stop
    // before the next.
    open = backend.PollEvents(world);
    bool drawn = false;
    world.Step(backend.FrameDelta(world), [&] {
      backend.Draw(world);
      drawn = true;
    });
    backend.FinishGpu();
    if (drawn && timed) {
      scene.push_back(Milliseconds(Clock::now() - start));
      const DrawStats& stats = backend.Renderer().LastStats();
      drawCalls += static_cast<double>(stats.drawCalls);
      interfaceDrawCalls += static_cast<double>(stats.interfaceDrawCalls);
      objects += static_cast<double>(stats.objects);
    }
    // A value other than the one set at the top of this frame came from the game while the frame
    // ran, so it is what the run hands back at the end.
    if (clock.TargetFrameRate() != 0) wishedRate = clock.TargetFrameRate();
    if (clock.RenderFrameInterval() != 1) wishedInterval = clock.RenderFrameInterval();
  };
  // Polls no events, so `open` keeps what the last scene frame left in it: a window closed by then
  // gives no empty frames at all, and their medians read 0.
  const auto emptyFrame = [&](bool timed) {
    const Clock::time_point start = Clock::now();
    backend.PresentEmptyFrame();
    backend.FinishGpu();
    if (timed) empty.push_back(Milliseconds(Clock::now() - start));
  };
  for (int i = 0; i < kWarmUpFrames && open; ++i) sceneFrame(false);
  for (int i = 0; i < frames && open; ++i) sceneFrame(true);
  for (int i = 0; i < kWarmUpFrames && open; ++i) emptyFrame(false);
  for (int i = 0; i < frames && open; ++i) emptyFrame(true);
  clock.SetTargetFrameRate(wishedRate);
  clock.SetRenderFrameInterval(wishedInterval);
  backend.SetVsync(vsync);

  // Frames that were not drawn are not in the list, so this can be less than was asked for, even
  // 0, which the averages below check before dividing.
  report.frames = static_cast<int>(scene.size());
  report.width = backend.DrawableWidth();
  report.height = backend.DrawableHeight();
  report.renderer = backend.Renderer().Description();
  report.sceneMedianMs = Percentile(scene, 0.5);
  report.sceneP99Ms = Percentile(scene, 0.99);
  report.emptyMedianMs = Percentile(empty, 0.5);
  report.emptyP99Ms = Percentile(empty, 0.99);
  report.drawCallsPerFrame = scene.empty() ? 0.0 : drawCalls / static_cast<double>(scene.size());
  report.interfaceDrawCallsPerFrame =
      scene.empty() ? 0.0 : interfaceDrawCalls / static_cast<double>(scene.size());
  report.objectsPerFrame = scene.empty() ? 0.0 : objects / static_cast<double>(scene.size());
  report.firstFrameMs = backend.FirstFrameSeconds() * 1000.0;
  report.peakResidentMb = PeakResidentMb();
  return report;
}

}  // namespace engine
