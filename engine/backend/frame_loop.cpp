/*
 * Runs each frame as polling, a world step that is handed the draw call, then the backend's end of
 * frame.
 */
#include "engine/backend/frame_loop.h"

#include "engine/backend/backend.h"
#include "engine/platform/application.h"
#include "engine/scene/world.h"

namespace engine {

bool FrameLoop::RunFrame() {
  if (!backend_.PollEvents(world_)) return false;
  world_.Step(backend_.FrameDelta(world_), [this] { backend_.Draw(world_); });
  backend_.EndFrame(world_);
  return !Application::IsQuitRequested();
}

std::int64_t FrameLoop::Run(std::int64_t maxFrames) {
  std::int64_t frames = 0;
  while (maxFrames == 0 || frames < maxFrames) {
    const bool goOn = RunFrame();
    // Counted before the stop check, so the frame that ends the loop is included.
    ++frames;
    if (!goOn) break;
  }
  return frames;
}

}  // namespace engine
