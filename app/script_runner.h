#pragma once
// Plays a timed input script into a world: before each frame it feeds that
// frame's commands to the world's input system, writes the state dumps asked for
// and notes a quit.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/input_script.h"

namespace engine {
class World;
}

namespace app {

class WinNoticeCounter;

class ScriptRunner {
 public:
  using ScreenshotFn = std::function<bool(const std::string& path)>;

  ScriptRunner(std::vector<ScriptCommand> commands, const WinNoticeCounter& notices, ScreenshotFn screenshot = {});

  // Runs the commands of the frame about to start (frames count from 1).
  void BeforeFrame(engine::World& world, std::int64_t frame);
  [[nodiscard]] bool QuitRequested() const { return quit_; }

 private:
  void Run(engine::World& world, const ScriptCommand& command);

  std::vector<ScriptCommand> commands_;
  std::size_t next_ = 0;
  const WinNoticeCounter& notices_;
  ScreenshotFn screenshot_;
  bool quit_ = false;
};

}  // namespace app
