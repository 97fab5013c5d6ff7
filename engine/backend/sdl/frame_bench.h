#pragma once
// Times frames in a real window: N frames of the world as it stands, then N empty
// frames that only clear and swap, and reports how the two compare, the draw
// calls, the time to the first frame and the peak memory. Pacing is off while it
// runs (every frame drawn, no waits, no vsync), and each frame is timed until the
// GPU has finished it, so a software renderer's deferred work is counted. Each
// kind first runs untimed warm-up frames: the scene switch, the level's set-up and
// the driver's first use of its programs belong to loading, which the time to the
// first frame reports, not to a frame of play.

#include <string>

namespace engine {

class SdlBackend;
class World;

struct FrameBenchReport {
  int frames = 0;
  int width = 0;
  int height = 0;
  std::string renderer;
  double sceneMedianMs = 0.0;
  double sceneP99Ms = 0.0;
  double emptyMedianMs = 0.0;
  double emptyP99Ms = 0.0;
  double drawCallsPerFrame = 0.0;
  double interfaceDrawCallsPerFrame = 0.0;  // of drawCallsPerFrame, the canvases'
  double objectsPerFrame = 0.0;
  double firstFrameMs = 0.0;
  double peakResidentMb = 0.0;

  // The scene frame's cost above the empty frame, per draw call and per object.
  [[nodiscard]] double MicrosecondsPerDrawCall() const;
  [[nodiscard]] double MicrosecondsPerObject() const;
  [[nodiscard]] std::string Format() const;
};

class FrameBench {
 public:
  // Frames below this give no meaningful 99th percentile.
  static constexpr int kLeastFrames = 10;
  // Untimed frames of each kind before the timed ones: one second of play at 30 frames a second.
  static constexpr int kWarmUpFrames = 30;

  // Runs `frames` frames of each kind (at least kLeastFrames). Stops early if the
  // window is closed.
  [[nodiscard]] static FrameBenchReport Run(World& world, SdlBackend& backend, int frames);
};

}  // namespace engine
