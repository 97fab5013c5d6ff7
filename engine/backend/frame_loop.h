#pragma once
// Runs a world frame by frame on a backend until the app quits, the window closes
// or a frame limit is reached.

#include <cstdint>

namespace engine {

class Backend;
class World;

class FrameLoop {
 public:
  FrameLoop(World& world, Backend& backend) : world_(world), backend_(backend) {}

  // Runs one frame; false once the loop should stop.
  bool RunFrame();
  // Runs until stopped; maxFrames 0 means no limit. Returns the frames run.
  std::int64_t Run(std::int64_t maxFrames = 0);

 private:
  World& world_;
  Backend& backend_;
};

}  // namespace engine
