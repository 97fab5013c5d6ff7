/*
 * Turns the text of an input script into a list of commands sorted by frame, or into one error
 * that names the line. ParseInputScript cuts the text into lines and words, reads the frame
 * number, finds the command in kCommands and lets the argument shape of that row decide how many
 * words may follow and how they are read. The first bad line ends the parse, so a caller gets the
 * whole script or no commands. Key names and widget paths pass through as plain text and are
 * looked up only when the script is played.
 */
#include "app/input_script.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "engine/core/quoted_text.h"

#include "app/decimal_text.h"

namespace app {
namespace {

struct CommandShape {
  std::string_view name;
  ScriptAction action;
  // Rest: the words after the command, joined by single spaces (object names
  // may have spaces). FingerPoint and Finger: a point, or nothing, with the
  // finger's number before it or finger 0 when it is left out.
  enum { None, Point, FingerPoint, Finger, Button, Word, Rest } args;
};

// The parser and the error text take a command's rules from its row; a new args value also needs a
// case in WantedArguments and in the parser's switch.
constexpr CommandShape kCommands[] = {
    {"touch-down", ScriptAction::TouchDown, CommandShape::FingerPoint},
    {"touch-move", ScriptAction::TouchMove, CommandShape::FingerPoint},
    {"touch-up", ScriptAction::TouchUp, CommandShape::Finger},
    {"mouse-move", ScriptAction::MouseMove, CommandShape::Point},
    {"mouse-down", ScriptAction::MouseDown, CommandShape::Button},
    {"mouse-up", ScriptAction::MouseUp, CommandShape::Button},
    {"key-down", ScriptAction::KeyDown, CommandShape::Word},
    {"key-up", ScriptAction::KeyUp, CommandShape::Word},
    {"state", ScriptAction::State, CommandShape::Word},
    {"screenshot", ScriptAction::Screenshot, CommandShape::Word},
    {"press", ScriptAction::Press, CommandShape::Rest},
    {"creator", ScriptAction::Creator, CommandShape::Word},
    {"creator-set", ScriptAction::CreatorSet, CommandShape::Rest},
    {"quit", ScriptAction::Quit, CommandShape::None},
};

// Splits at any run of whitespace, so tabs, double spaces and the carriage return of a CRLF line
// vanish; a blank line gives an empty list.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

// The words a command takes after its name, leaving out a touch command's finger.
std::size_t WantedArguments(const CommandShape& shape) {
  switch (shape.args) {
    case CommandShape::None:
    case CommandShape::Finger:
      return 0;
    case CommandShape::Point:
    case CommandShape::FingerPoint:
      return 2;
    case CommandShape::Button:
    case CommandShape::Word:
    case CommandShape::Rest:
      break;
  }
  return 1;
}

// Rest takes more words too, and a touch command one more, its finger, first.
bool ArgumentCountFits(const CommandShape& shape, std::size_t count) {
  const std::size_t wanted = WantedArguments(shape);
  switch (shape.args) {
    case CommandShape::Rest:
      return count >= wanted;
    // With wanted 2, touch-down accepts 2 words (x y) or 3 (finger x y); with wanted 0, touch-up
    // accepts none or just the finger.
    case CommandShape::FingerPoint:
    case CommandShape::Finger:
      return count == wanted || count == wanted + 1;
    default:
      return count == wanted;
  }
}

std::string ArgumentCountError(const CommandShape& shape) {
  const std::size_t wanted = WantedArguments(shape);
  std::string error =
      engine::QuoteForMessage(shape.name) + " takes " + std::to_string(wanted) + " argument(s)";
  if (shape.args == CommandShape::FingerPoint || shape.args == CommandShape::Finger)
    error += ", or " + std::to_string(wanted + 1) + " with the finger (0 or 1) first";
  return error;
}

}  // namespace

ScriptParseResult ParseInputScript(std::string_view text) {
  ScriptParseResult result;
  // Some editors start a UTF-8 file with a byte-order mark.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int lineNumber = 0;
  std::size_t start = 0;
  // start may equal the size: an empty text, or one ending in a newline, still yields a last empty
  // line, which the blank-line test drops.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    const std::vector<std::string> words = Words(line);
    if (words.empty() || words[0].starts_with('#')) {
      if (end == text.size()) break;
      continue;
    }
    // Clears the commands parsed so far, so an error never comes with half a script.
    auto fail = [&](const std::string& why) {
      result.error = "line " + std::to_string(lineNumber) + ": " + why;
      result.commands.clear();
      return result;
    };
    ScriptCommand command;
    command.line = lineNumber;
    {
      const std::string& frame = words[0];
      auto [ptr, ec] = std::from_chars(frame.data(), frame.data() + frame.size(), command.frame);
      // from_chars stops at the first character that does not fit, so the end pointer is checked
      // too: "12a" reads 12 but is refused, as are -1 and a number too big for 64 bits.
      if (ec != std::errc{} || ptr != frame.data() + frame.size() || command.frame < 0)
        return fail(engine::QuoteForMessage(frame) + " is not a frame number");
    }
    if (words.size() < 2) return fail("a command is missing after the frame number");
    const auto* shape = std::find_if(std::begin(kCommands), std::end(kCommands),
                                     [&](const CommandShape& c) { return c.name == words[1]; });
    if (shape == std::end(kCommands))
      return fail("unknown command " + engine::QuoteForMessage(words[1]));
    command.action = shape->action;
    if (!ArgumentCountFits(*shape, words.size() - 2)) return fail(ArgumentCountError(*shape));
    // The first argument after the finger's number, when there is one.
    std::size_t first = 2;
    // "5 touch-down 1 100 200" has three words after the command, more than the two wanted, so the
    // first of them is the finger and first moves on to 3, the index of x.
    if ((shape->args == CommandShape::FingerPoint || shape->args == CommandShape::Finger) &&
        words.size() - 2 > WantedArguments(*shape)) {
      const std::string& finger = words[first++];
      if (finger != "0" && finger != "1")
        return fail("the finger must be 0 or 1, not " + engine::QuoteForMessage(finger));
      command.finger = finger == "1" ? 1 : 0;
    }
    switch (shape->args) {
      case CommandShape::None:
      case CommandShape::Finger:
        break;
      case CommandShape::Point:
      case CommandShape::FingerPoint:
        if (!ParseDecimalFloat(words[first], command.x) ||
            !ParseDecimalFloat(words[first + 1], command.y))
          return fail(engine::QuoteForMessage(words[first] + " " + words[first + 1]) +
                      " is not a screen position");
        break;
      case CommandShape::Button:
        // ScriptRunner takes every button name but right as left, so other words have to be
        // stopped here.
        if (words[2] != "left" && words[2] != "right")
          return fail("the button must be left or right, not " + engine::QuoteForMessage(words[2]));
        command.text = words[2];
        break;
      case CommandShape::Word:
        command.text = words[2];
        break;
      case CommandShape::Rest:
        command.text = words[2];
        for (std::size_t i = 3; i < words.size(); ++i) command.text += " " + words[i];
        break;
    }
    result.commands.push_back(std::move(command));
    if (end == text.size()) break;
  }
  // The file need not be in frame order, but the runner looks only at the next command and would
  // play an early frame late if it stood behind a later one. The sort is stable because commands
  // of one frame, such as a touch-down and its touch-move, must keep their order.
  std::stable_sort(
      result.commands.begin(), result.commands.end(),
      [](const ScriptCommand& a, const ScriptCommand& b) { return a.frame < b.frame; });
  return result;
}

}  // namespace app
