#pragma once
// Plays a timed input script into a world: before each frame it feeds that
// frame's commands to the world's input system, writes the state dumps and
// screenshots asked for and notes a quit, or a file that could not be written.

#include <array>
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
  // Writes a picture of the window; false with the reason when it cannot.
  using ScreenshotFn = std::function<bool(const std::string& path, std::string& error)>;

  ScriptRunner(std::vector<ScriptCommand> commands, const WinNoticeCounter& notices,
               ScreenshotFn screenshot = {});

  // Runs the commands of the frame about to start (frames count from 1).
  void BeforeFrame(engine::World& world, std::int64_t frame);
  [[nodiscard]] bool QuitRequested() const { return quit_; }
  // A state dump or a screenshot the script asked for could not be written, or a
  // widget could not be pressed (each logged with its reason): the run ends, and
  // with a failure.
  [[nodiscard]] bool Failed() const { return failed_; }
  // The failure was a widget that could not be pressed, or a level creator
  // command that could not be carried out.
  [[nodiscard]] bool PressFailed() const { return pressFailed_; }

 private:
  void Run(engine::World& world, const ScriptCommand& command, std::int64_t frame);
  void Press(engine::World& world, const ScriptCommand& command, std::int64_t frame);
  void Creator(const ScriptCommand& command, std::int64_t frame);
  void Fail(const ScriptCommand& command, const std::string& what, const std::string& error);

  std::vector<ScriptCommand> commands_;
  std::size_t next_ = 0;
  const WinNoticeCounter& notices_;
  ScreenshotFn screenshot_;
  bool quit_ = false;
  bool failed_ = false;
  bool pressFailed_ = false;
  // Per finger, the script line of the touch-down that put it on the screen, 0
  // while it is up. A press taps with finger 0: while that finger is down the tap
  // would only move it, and while finger 1 is down the tap would be a second
  // finger, which the game does not take.
  std::array<int, ScriptCommand::kFingers> fingerDownLines_{};
};

}  // namespace app
