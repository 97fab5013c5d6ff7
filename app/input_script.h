#pragma once
// Timed input for scripted runs. Each line is "FRAME COMMAND ARGS"; blank lines
// and lines starting with '#' are skipped. Screen pixels have y growing upwards.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class ScriptAction {
  TouchDown,   // [finger] x y
  TouchMove,   // [finger] x y
  TouchUp,     // [finger]
  MouseMove,   // x y
  MouseDown,   // left|right
  MouseUp,     // left|right
  KeyDown,     // key name
  KeyUp,       // key name
  State,       // file: write a state dump now
  Screenshot,  // file: write a picture of the window now
  Press,       // widget path: a finger taps the widget's centre
  Creator,     // operation name: the level creator's panel button of that name
  CreatorSet,  // field and values: a level creator field set as in the panel
  Quit,
};

struct ScriptCommand {
  // Scripts play with two fingers at most: 0, which the plain touch commands
  // name, and 1, named before the position ("touch-down 1 X Y").
  static constexpr int kFingers = 2;

  std::int64_t frame = 0;
  ScriptAction action = ScriptAction::Quit;
  int finger = 0;
  float x = 0.0f;
  float y = 0.0f;
  std::string text;  // button, key name, file, widget path, or creator operation or field
  int line = 0;
};

struct ScriptParseResult {
  std::vector<ScriptCommand> commands;  // in frame order, lines of one frame in file order
  std::string error;                    // "line N: ..." when the script cannot be used
};

[[nodiscard]] ScriptParseResult ParseInputScript(std::string_view text);

}  // namespace app
