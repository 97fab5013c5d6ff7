/*
 * Plays parsed script commands into the world, frame by frame. BeforeFrame expects rising frame
 * numbers; it takes the commands that are due from the sorted list and hands each to Run, which
 * feeds the input system, writes a dump or picture, or passes on to Press or Creator. Run records
 * which fingers the script holds down, and Press reads that record to refuse a tap that would mix
 * with them. A failure sets failed_, after which no further command runs.
 */
#include "app/script_runner.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/quoted_text.h"
#include "engine/input/input_system.h"
#include "engine/scene/world.h"
#include "engine/ui/widget_press.h"

#include "app/state_dump.h"
#if BRACKENFOLD_HAS_CREATOR
#include "game/creator/creator_commands.h"
#endif

namespace app {
namespace {

// The finger a press taps with, and the script's other one.
constexpr int kPressFinger = 0;
constexpr int kOtherFinger = 1;

engine::MouseButton ButtonOf(const std::string& name) {
  return name == "right" ? engine::MouseButton::Right : engine::MouseButton::Left;
}

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, const WinNoticeCounter& notices,
                           ScreenshotFn screenshot)
    : commands_(std::move(commands)), notices_(notices), screenshot_(std::move(screenshot)) {}

void ScriptRunner::BeforeFrame(engine::World& world, std::int64_t frame) {
  // The test is <= so that frame 0, or a frame the caller skipped, still plays at the next call.
  // failed_ is tested before each command, so a failure also drops the rest of the same frame.
  while (!failed_ && next_ < commands_.size() && commands_[next_].frame <= frame)
    Run(world, commands_[next_++], frame);
}

// Serves the commands that write a file. pressFailed_ is left alone here, which is how a caller
// tells an unwritten file from a refused press.
void ScriptRunner::Fail(const ScriptCommand& command, const std::string& what,
                        const std::string& error) {
  engine::Log::Error("Script line " + std::to_string(command.line) + ": no " + what + " " +
                     engine::QuoteForMessage(command.text) + ": " + error + ". The run ends.");
  failed_ = true;
}

// A tap as a finger makes it: down now, up on the next frame (a touch changes
// phase once a frame), through the same hit test and events as the player's.
void ScriptRunner::Press(engine::World& world, const ScriptCommand& command, std::int64_t frame) {
  const engine::PressProbe probe = engine::ProbePress(world, command.text);
  std::string refused;
  // Script lines count from 1, which leaves 0 free to mean that the finger is up.
  if (fingerDownLines_[kPressFinger] != 0) {
    refused = "the script's finger is still down from line " +
              std::to_string(fingerDownLines_[kPressFinger]);
  } else if (fingerDownLines_[kOtherFinger] != 0) {
    refused = "the script's finger 1 is still down from line " +
              std::to_string(fingerDownLines_[kOtherFinger]);
  } else if (probe.outcome != engine::PressProbe::Outcome::Pressable) {
    refused = probe.Reason();
  }
  if (!refused.empty()) {
    engine::Log::Error("Script line " + std::to_string(command.line) + ", frame " +
                       std::to_string(frame) + ": cannot press " +
                       engine::QuoteForMessage(command.text) + ": " + refused + ". The run ends.");
    failed_ = true;
    pressFailed_ = true;
    return;
  }
  // The tap lifts the finger again by itself, so fingerDownLines_ gets no entry for it.
  world.Input().TouchDown(kPressFinger, probe.centre);
  world.Input().TouchUp(kPressFinger, probe.centre);
}

// A press of the creator panel's button, or a field set as the panel would.
void ScriptRunner::Creator(const ScriptCommand& command, std::int64_t frame) {
  std::string error = "this build has no level creator";
#if BRACKENFOLD_HAS_CREATOR
  if (command.action == ScriptAction::Creator) {
    if (game::RunCreatorCommand(command.text, error)) return;
  } else {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < command.text.size()) {
      // The parser joined the words with single spaces, so cutting at each space gives them back:
      // "a 1 2" becomes the field a with the values 1 and 2.
      const std::size_t space = std::min(command.text.find(' ', start), command.text.size());
      words.push_back(command.text.substr(start, space - start));
      start = space + 1;
    }
    // front() needs at least one word, which the parser ensures by refusing creator-set without an
    // argument.
    const std::string field = words.front();
    words.erase(words.begin());
    if (game::SetCreatorField(field, words, error)) return;
  }
#endif
  engine::Log::Error("Script line " + std::to_string(command.line) + ", frame " +
                     std::to_string(frame) + ": " + error + ". The run ends.");
  failed_ = true;
  pressFailed_ = true;
}

void ScriptRunner::Run(engine::World& world, const ScriptCommand& command, std::int64_t frame) {
  engine::InputSystem& input = world.Input();
  const engine::Vector2 at{command.x, command.y};
  switch (command.action) {
    case ScriptAction::TouchDown: {
      input.TouchDown(command.finger, at);
      int& downLine = fingerDownLines_[static_cast<std::size_t>(command.finger)];
      // A second touch-down without a touch-up between them keeps the first line, so a refused
      // press names the command that put the finger down.
      if (downLine == 0) downLine = command.line;
      break;
    }
    case ScriptAction::TouchMove:
      input.TouchMove(command.finger, at);
      break;
    case ScriptAction::TouchUp:
      input.TouchUp(command.finger);
      fingerDownLines_[static_cast<std::size_t>(command.finger)] = 0;
      break;
    case ScriptAction::MouseMove:
      input.MouseMove(at);
      break;
    case ScriptAction::MouseDown:
      input.MouseDown(ButtonOf(command.text));
      break;
    case ScriptAction::MouseUp:
      input.MouseUp(ButtonOf(command.text));
      break;
    case ScriptAction::KeyDown:
    case ScriptAction::KeyUp:
      // An unknown key is logged and the run goes on, unlike a press or a dump that fails.
      if (const auto key = engine::KeyFromName(command.text)) {
        if (command.action == ScriptAction::KeyDown) {
          input.KeyDown(*key);
        } else {
          input.KeyUp(*key);
        }
      } else {
        engine::Log::Warning("Script line " + std::to_string(command.line) + ": there is no key " +
                             engine::QuoteForMessage(command.text) + ".");
      }
      break;
    case ScriptAction::State: {
      std::string error;
      if (!WriteStateDump(command.text, world, notices_, error)) Fail(command, "state dump", error);
      break;
    }
    case ScriptAction::Screenshot: {
      // An empty function means there is nothing to take a picture of; the run goes on, so the
      // same script can play with and without a window.
      if (!screenshot_) {
        engine::Log::Warning("Script line " + std::to_string(command.line) +
                             ": no picture was taken (there is no window).");
        break;
      }
      std::string error;
      if (!screenshot_(command.text, error)) Fail(command, "screenshot", error);
      break;
    }
    case ScriptAction::Press:
      Press(world, command, frame);
      break;
    case ScriptAction::Creator:
    case ScriptAction::CreatorSet:
      Creator(command, frame);
      break;
    case ScriptAction::Quit:
      // Only sets the flag: BeforeFrame does not test quit_, so later commands of the same frame,
      // such as a state dump, still run.
      quit_ = true;
      break;
  }
}

}  // namespace app
