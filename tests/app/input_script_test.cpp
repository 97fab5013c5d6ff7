// Reading timed input scripts, and the errors that name their line.

#include "app/input_script.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using app::ParseInputScript;
using app::ScriptAction;

// Commands come back sorted by frame, not in the order they are written, and the indices below
// follow the sorted list.
TEST(InputScriptTest, ReadsEveryCommandInFrameOrder) {
  const auto result = ParseInputScript(
      "# a drag and a tap\n"
      "10 touch-down 100 200.5\n"
      "12 touch-move 140 200\n"
      "\n"
      "5 mouse-move 1 2\n"
      "13 touch-up\n"
      "14 mouse-down left\n"
      "14 mouse-up right\n"
      "15 key-down space\n"
      "16 key-up space\n"
      "20 state out.json\n"
      "21 screenshot shot.png\n"
      "30 quit");
  ASSERT_TRUE(result.error.empty()) << result.error;
  // The script has thirteen lines; the comment and the blank line give no command, which leaves
  // eleven.
  ASSERT_EQ(result.commands.size(), 11u);
  // mouse-move is on the fifth line, but its frame 5 is the lowest, so it comes first.
  EXPECT_EQ(result.commands[0].action, ScriptAction::MouseMove);
  EXPECT_EQ(result.commands[1].action, ScriptAction::TouchDown);
  EXPECT_FLOAT_EQ(result.commands[1].y, 200.5f);
  EXPECT_EQ(result.commands[1].line, 2);
  // Two commands share frame 14 and must keep their order in the file, or a press and its release
  // could swap.
  EXPECT_EQ(result.commands[4].text, "left");
  EXPECT_EQ(result.commands[5].text, "right");
  EXPECT_EQ(result.commands[8].text, "out.json");
  EXPECT_EQ(result.commands.back().action, ScriptAction::Quit);
}

TEST(InputScriptTest, BadLinesAreReportedWithTheirNumber) {
  const struct {
    // A std::string and not a const char*, because one script holds a NUL and needs its length of
    // 8 given.
    std::string script;
    // The whole message is compared, so a change of wording must be made here too. A long name is
    // cut: of 4096 bytes the message shows 120, then an ellipsis and the full count.
    std::string error;
  } cases[] = {
      {"1 touch-down 1 2\n2 fly 3 4", R"(line 2: unknown command "fly")"},
      {"x touch-up", R"(line 1: "x" is not a frame number)"},
      {"-3 touch-up", R"(line 1: "-3" is not a frame number)"},
      {"1 touch-down 1",
       R"(line 1: "touch-down" takes 2 argument(s), or 3 with the finger (0 or 1) first)"},
      {"1 touch-up 1 2",
       R"(line 1: "touch-up" takes 0 argument(s), or 1 with the finger (0 or 1) first)"},
      {"1 touch-down 2 5 6", R"(line 1: the finger must be 0 or 1, not "2")"},
      {"1 touch-up left", R"(line 1: the finger must be 0 or 1, not "left")"},
      {"1 touch-move 1 5 x", R"(line 1: "5 x" is not a screen position)"},
      {"1 touch-down 1 two", R"(line 1: "1 two" is not a screen position)"},
      {"1 touch-down nan 2", R"(line 1: "nan 2" is not a screen position)"},
      {"\n\n1 mouse-down middle", R"(line 3: the button must be left or right, not "middle")"},
      {"7", "line 1: a command is missing after the frame number"},
      {"1 quit now", R"(line 1: "quit" takes 0 argument(s))"},
      {"1 press", R"(line 1: "press" takes 1 argument(s))"},
      // Bytes from the file are shown escaped: a NUL once cut the message short.
      {std::string("1 ki\0ck\x1b", 8), R"(line 1: unknown command "ki\x00ck\x1b")"},
      {"1 " + std::string(4096, 'z'),
       "line 1: unknown command \"" + std::string(120, 'z') + "…\" (4096 bytes)"},
  };
  for (const auto& c : cases) {
    const auto result = ParseInputScript(c.script);
    EXPECT_EQ(result.error, c.error) << c.script;
    EXPECT_TRUE(result.commands.empty());
  }
}

// The number of arguments decides: "5 6" is a position for finger 0, while in "1 7 8" the first of
// three is the finger.
TEST(InputScriptTest, TouchCommandsPlayFingerZeroUnlessTheyNameFingerOne) {
  const auto result = ParseInputScript(
      "1 touch-down 5 6\n"
      "2 touch-down 1 7 8\n"
      "3 touch-move 0 9 10\n"
      "4 touch-up 1\n"
      "5 touch-up\n");
  ASSERT_TRUE(result.error.empty()) << result.error;
  ASSERT_EQ(result.commands.size(), 5u);
  const int fingers[] = {0, 1, 0, 1, 0};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(result.commands[i].finger, fingers[i]) << i;
  // The finger is taken off before the position is read, so x is 7 and not 1.
  EXPECT_FLOAT_EQ(result.commands[1].x, 7.0f);
  EXPECT_FLOAT_EQ(result.commands[1].y, 8.0f);
  EXPECT_FLOAT_EQ(result.commands[2].x, 9.0f);
}

TEST(InputScriptTest, APressNamesAWidgetPathThatMayHoldSpaces) {
  const auto result = ParseInputScript("4 press Titlescreen/Menu/Big   Play\n");
  ASSERT_TRUE(result.error.empty()) << result.error;
  ASSERT_EQ(result.commands.size(), 1u);
  EXPECT_EQ(result.commands[0].action, ScriptAction::Press);
  // The three spaces come back as one, so a widget whose name holds a run of spaces cannot be
  // reached this way.
  EXPECT_EQ(result.commands[0].text, "Titlescreen/Menu/Big Play");
}

// The carriage return must not stay on the last argument, and the empty third line must not count
// as a command.
TEST(InputScriptTest, WindowsLineEndsAndTrailingNewlinesAreFine) {
  const auto result = ParseInputScript("1 touch-down 5 6\r\n2 touch-up\r\n\n");
  ASSERT_TRUE(result.error.empty()) << result.error;
  EXPECT_EQ(result.commands.size(), 2u);
}

TEST(InputScriptTest, AByteOrderMarkAtTheStartIsSkipped) {
  // The literal is split after the mark because a hex escape takes in each hex digit that follows:
  // "\xBF3" would be read as one character.
  const auto result = ParseInputScript(
      "\xEF\xBB\xBF"
      "3 touch-down 5 6\n4 touch-up\n");
  ASSERT_TRUE(result.error.empty()) << result.error;
  ASSERT_EQ(result.commands.size(), 2u);
  EXPECT_EQ(result.commands[0].frame, 3);
  // Only at the very start: elsewhere it is a stray token.
  EXPECT_EQ(ParseInputScript("1 touch-up\n\xEF\xBB\xBF"
                             "2 touch-up")
                .error,
            "line 2: \"\xEF\xBB\xBF"
            "2\" is not a frame number");
}

}  // namespace
