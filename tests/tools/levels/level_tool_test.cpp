// brackenfold-levels as a maintainer runs it: check, solve, curve, generate, and what it
// says about bad files and bad command lines.

#include "tools/levels/level_tool.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Built from a macro that the build must define as a string, so the paths below follow the source
// tree and not the folder the tests are started in.
const fs::path kSource(BRACKENFOLD_SOURCE_DIR);
const fs::path kShippedLevels = kSource / "assets" / "StreamingAssets" / "Levels" / "Brackenfold";
const fs::path kBadLevels = kSource / "tests" / "tools" / "levels" / "bad_levels";

struct ToolRun {
  // Stays -1 when the pipe cannot be opened or the command was ended by a signal, a value no
  // expected exit code here equals, so such a run cannot pass.
  int exitCode = -1;
  std::string out;
};

// Starts the real executable, ended if it hangs; stdout is kept, and stderr too
// when asked for, otherwise it is dropped.
ToolRun RunTool(const std::string& arguments, bool withStderr = false) {
  ToolRun run;
  // popen hands this line to a shell, so callers must give arguments it will not split or expand,
  // such as a path without spaces. On a hang timeout exits with 124, which also fails the tests'
  // checks for 0 or 1.
  const std::string command = "timeout 60 " + std::string(BRACKENFOLD_LEVELS_TOOL_PATH) + " " +
                              arguments + (withStderr ? " 2>&1" : " 2>/dev/null");
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  // Appending by the count read keeps zero bytes and a short last block intact. Reading to the end
  // before pclose also keeps the child from blocking on a full pipe while the test waits for it.
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  const int status = pclose(pipe);
  // pclose gives a wait status, not the exit code itself, so the code has to be unpacked, and only
  // when the process ended normally.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The same command line in-process, with both streams.
struct InProcess {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// No shell stands between, so an argument may hold spaces or a zero byte and arrives whole; the
// program's name is not among the arguments. Nothing ends a hang here, which is why the tests that
// meet a pipe go through RunTool.
InProcess RunHere(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = levels::RunLevelTool(args, out, err);
  return {code, out.str(), err.str()};
}

// Drops the line breaks, so "a\nb\n" and "a\nb" both give two lines. Empty text gives none, while
// an empty line in the middle is kept and counts towards the expected sizes.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(LevelToolTest, CheckPassesEveryShippedLevel) {
  const ToolRun run = RunTool("check " + kShippedLevels.string());
  EXPECT_EQ(run.exitCode, 0) << run.out;
  const std::vector<std::string> lines = Lines(run.out);
  // Sixty levels and the total. The size is asserted, not just expected, because the loop below
  // indexes the lines.
  ASSERT_EQ(lines.size(), 61u) << run.out;
  for (int level = 0; level < 60; ++level) {
    const std::string& line = lines[static_cast<std::size_t>(level)];
    EXPECT_EQ(line.rfind("Level" + std::to_string(level) + ".json: ", 0), 0u) << line;
    EXPECT_NE(line.find(" solution"), std::string::npos) << line;
    EXPECT_NE(line.find(" nodes"), std::string::npos) << line;
  }
  EXPECT_EQ(lines.back(),
            "60 levels: 60 solvable, 0 unsolvable, 0 malformed, 0 with too many pieces");
}

TEST(LevelToolTest, CurveMeasuresEveryShippedLevelAndEachDifficulty) {
  const ToolRun run = RunTool("curve " + kShippedLevels.string());
  EXPECT_EQ(run.exitCode, 0) << run.out;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 1u + 60u + 5u + 1u) << run.out;
  EXPECT_EQ(lines[1], "Level0.json (Starter 1): 3 nodes, 3 to the first, 1 solution");
  EXPECT_EQ(lines[60].rfind("Level59.json (Wizard 12): ", 0), 0u) << lines[60];
  EXPECT_EQ(lines[61].rfind("Starter: mean ", 0), 0u) << lines[61];
  EXPECT_EQ(lines[62].rfind("Junior: mean ", 0), 0u) << lines[62];
  EXPECT_NE(lines[62].find("x), median "), std::string::npos) << lines[62];
  EXPECT_EQ(lines.back().rfind("the curve rises: ", 0), 0u) << run.out;

  // Run in-process because the reason goes to stderr, which RunTool drops unless asked.
  const InProcess bad = RunHere({"curve", kBadLevels.string()});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.err.find("Malformed.json: malformed: "), std::string::npos) << bad.err;
}

TEST(LevelToolTest, CheckNamesEachBadFileAndWhyAndFails) {
  const ToolRun run = RunTool("check " + kBadLevels.string());
  EXPECT_EQ(run.exitCode, 1);
  const std::vector<std::string> lines = Lines(run.out);
  // Four files in name order, then the total. Each file falls under a different verdict, so every
  // count in the total is 1, and the one good level does not save the exit code.
  ASSERT_EQ(lines.size(), 5u) << run.out;
  EXPECT_EQ(lines[0].rfind("Good.json: 3x2, 2 pieces, 1 skunk, 0 friendlies, 1 solution, ", 0), 0u)
      << lines[0];
  EXPECT_EQ(lines[1].rfind("Malformed.json: malformed: ", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2],
            "TooManyPieces.json: too many pieces: 10 pieces, the puzzle has 8 start slots");
  EXPECT_EQ(lines[3], "Unsolvable.json: unsolvable: no way of laying the pieces wins");
  EXPECT_EQ(lines[4], "4 levels: 1 solvable, 1 unsolvable, 1 malformed, 1 with too many pieces");
}

TEST(LevelToolTest, CheckTellsUnsolvableLevelsWhyWhenItCan) {
  const testing_support::TempFolder scratch("brackenfold-levels-reasons");
  const fs::path& folder = scratch.Path();
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // the tool reads the folder.
  auto write = [&](const char* name, const char* text) { std::ofstream(folder / name) << text; };
  // Two pieces of one type bring 4 cells in all, too few for the 9 tiles of a 3x3 board, so
  // counting alone gives the reason.
  write(
      "Level2.json",
      R"({"gridSize":{"x":3,"y":3},"pieceTypes":[0,0],"skunkPositions":[],"friendlyPositions":[]})");
  write(
      "Level10.json",
      R"({"gridSize":{"x":2,"y":2},"pieceTypes":[0,1],"skunkPositions":[0,3],"friendlyPositions":[]})");
  // Pieces are counted from 0, so the 99 is reported as piece 1.
  write(
      "Level11.json",
      R"({"gridSize":{"x":2,"y":2},"pieceTypes":[0,99],"skunkPositions":[],"friendlyPositions":[]})");
  // A 2x2 board has tiles 0 to 3, which makes 4 the first position off it.
  write(
      "Level12.json",
      R"({"gridSize":{"x":2,"y":2},"pieceTypes":[0,0],"skunkPositions":[4],"friendlyPositions":[]})");
  // Must be passed over: the five lines expected below are four levels and the total, with none
  // for this file.
  write("notes.txt", "not a level");
  const InProcess run = RunHere({"check", folder.string()});
  EXPECT_EQ(run.exitCode, 1);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 5u) << run.out;
  // Level2 comes before Level10, so the files are ordered by number and not by text.
  EXPECT_EQ(lines[0], "Level2.json: unsolvable: the pieces have 4 cells for 9 tiles");
  EXPECT_EQ(lines[1], "Level10.json: unsolvable: 2 skunks but 1 blocker cell");
  EXPECT_EQ(
      lines[2].rfind("Level11.json: malformed: piece 1 names piece type 99, the table has ", 0), 0u)
      << lines[2];
  EXPECT_EQ(lines[3],
            "Level12.json: malformed: a skunk stands on tile 4, off the board of 4 tiles");
}

// A pipe among the level files, or given to solve, once hung the tool for ever.
TEST(LevelToolTest, AFileThatIsNotPlainIsReportedUnreadableAndTheCheckGoesOn) {
  const testing_support::TempFolder folder("brackenfold-levels-pipes");
  fs::copy_file(kBadLevels / "Good.json", folder / "Good.json");
  // Mode 0600 lets the owner read the pipe, so the refusal is about its kind and not its
  // permissions. Opening it for reading would wait for a writer that never comes, hence RunTool
  // with its time limit.
  ASSERT_EQ(::mkfifo((folder / "Pipe.json").c_str(), 0600), 0);
  const ToolRun check = RunTool("check " + folder.Path().string());
  EXPECT_EQ(check.exitCode, 1);
  const std::vector<std::string> lines = Lines(check.out);
  ASSERT_EQ(lines.size(), 3u) << check.out;
  EXPECT_EQ(lines[0].rfind("Good.json: 3x2, ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1], "Pipe.json: unreadable: \"" + (folder / "Pipe.json").string() +
                          "\" is not a plain file: it is a pipe");
  // The unreadable count appears only here; the totals expected of folders without such a file end
  // at the pieces.
  EXPECT_EQ(
      lines[2],
      "2 levels: 1 solvable, 0 unsolvable, 0 malformed, 0 with too many pieces, 1 unreadable");

  const ToolRun solve = RunTool("solve " + (folder / "Pipe.json").string(), /*withStderr=*/true);
  EXPECT_EQ(solve.exitCode, 1);
  EXPECT_NE(solve.out.find("is not a plain file: it is a pipe"), std::string::npos) << solve.out;
  // This device never runs out of bytes, so a tool that read to the end would not finish.
  const ToolRun device = RunTool("solve /dev/zero", /*withStderr=*/true);
  EXPECT_EQ(device.exitCode, 1);
  EXPECT_NE(device.out.find("is not a plain file: it is a device"), std::string::npos)
      << device.out;
}

TEST(LevelToolTest, SolvePrintsPlacementsThatCoverTheBoardOnce) {
  const ToolRun run = RunTool("solve " + (kShippedLevels / "Level59.json").string());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  const std::vector<std::string> lines = Lines(run.out);
  // More than nine lines: the heading, one for each of the eight pieces, and at least one more.
  ASSERT_GT(lines.size(), 9u);
  EXPECT_NE(lines[0].find(", 1 solution, "), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("; the first, found in "), std::string::npos) << lines[0];
  std::vector<int> covered;
  int pieces = 0;
  for (const std::string& line : lines) {
    if (line.rfind("piece ", 0) != 0) continue;
    EXPECT_EQ(line.rfind("piece " + std::to_string(pieces) + " (type ", 0), 0u) << line;
    ++pieces;
    // Skips past the word "tiles", 5 letters long, then reads numbers until the line ends or
    // something else follows.
    std::istringstream tiles(line.substr(line.find("tiles") + 5));
    for (int tile; tiles >> tile;) covered.push_back(tile);
  }
  EXPECT_EQ(pieces, 8);
  std::sort(covered.begin(), covered.end());
  std::vector<int> all(40);
  for (int i = 0; i < 40; ++i) all[static_cast<std::size_t>(i)] = i;
  // Once sorted, the list must be exactly 0 to 39. A tile left out, covered twice or off the board
  // would each make it differ, so one comparison proves the cover.
  EXPECT_EQ(covered, all);
}

TEST(LevelToolTest, SolveRefusesBadFiles) {
  for (const char* name :
       {"Unsolvable.json", "Malformed.json", "TooManyPieces.json", "Missing.json"}) {
    const InProcess run = RunHere({"solve", (kBadLevels / name).string()});
    EXPECT_EQ(run.exitCode, 1) << name;
    EXPECT_NE(run.err.find(name), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
  }
  const InProcess missing = RunHere({"solve", (kBadLevels / "Missing.json").string()});
  EXPECT_NE(missing.err.find("Missing.json\": unreadable: there is no file"), std::string::npos)
      << missing.err;
}

TEST(LevelToolTest, GenerateMakesLevelsThatCheckAccepts) {
  const InProcess level = RunHere({"generate", "--level", "3"});
  ASSERT_EQ(level.exitCode, 0) << level.err;
  const std::vector<std::string> lines = Lines(level.out);
  // A "#" line describing the level, then its JSON.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("# Level3: 3x3, 4 pieces, 2 skunks, 1 friendly, ", 0), 0u) << lines[0];
  const testing_support::TempFolder scratch("brackenfold-levels-generated");
  // Neither made beforehand nor free of spaces, so the tool has to create the folder and take the
  // path as one argument.
  const fs::path folder = scratch / "new folder";
  ASSERT_EQ(RunHere({"generate", "--level", "3", "--out", folder.string()}).exitCode, 0);
  std::ifstream written(folder / "Level3.json");
  const std::string text((std::istreambuf_iterator<char>(written)),
                         std::istreambuf_iterator<char>());
  // The text on stdout came from a separate run, so this also needs the same level number to
  // generate the same level each time.
  EXPECT_EQ(text, lines[1]);  // the compact form, with no line break
  EXPECT_EQ(RunHere({"check", folder.string()}).exitCode, 0);

  const InProcess custom =
      RunHere({"generate", "--board", "4x3", "--pieces", "4", "--skunks", "2", "--friendlies", "1",
               "--entries", "2,3", "--count", "2", "--max-solutions", "3"});
  ASSERT_EQ(custom.exitCode, 0) << custom.err;
  const std::vector<std::string> candidates = Lines(custom.out);
  ASSERT_EQ(candidates.size(), 4u);
  EXPECT_NE(candidates[1], candidates[3]);
  EXPECT_NE(candidates[1].find(R"("gridSize":{"x":4,"y":3})"), std::string::npos);
}

// Once all sixty levels were generated before the first write found out.
TEST(LevelToolTest, GenerateChecksItsOutputFolderBeforeGenerating) {
  const testing_support::TempFolder scratch("brackenfold-levels-out");
  std::ofstream(scratch / "a file") << "not a folder";
  // The first path is a file itself and the second lies beneath one, so neither can become a
  // folder.
  for (const fs::path& out : {scratch / "a file", scratch / "a file" / "below"}) {
    const InProcess run = RunHere({"generate", "--all", "--out", out.string()});
    EXPECT_EQ(run.exitCode, 1) << out;
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_NE(run.err.find("the output folder \"" + out.string() + "\" cannot be made: "),
              std::string::npos)
        << run.err;
  }
  // A folder that is there and writable is left with nothing but the levels in it.
  ASSERT_EQ(RunHere({"generate", "--level", "0", "--out", scratch.Path().string()}).exitCode, 0);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(scratch.Path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  // Capitals sort before small letters, which puts "Level0.json" ahead of "a file".
  EXPECT_EQ(names, (std::vector<std::string>{"Level0.json", "a file"}));
  // A pipe in a level's place is refused, not waited on.
  ASSERT_EQ(::mkfifo((scratch / "Level1.json").c_str(), 0600), 0);
  const ToolRun pipe =
      RunTool("generate --level 1 --out " + scratch.Path().string(), /*withStderr=*/true);
  EXPECT_EQ(pipe.exitCode, 1);
  EXPECT_NE(pipe.out.find("Level1.json\": it is not a plain file: it is a pipe"), std::string::npos)
      << pipe.out;
}

TEST(LevelToolTest, BadCommandLinesAndTargetsAreExplained) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* says;
  };
  // Exit code 2 marks a command line that cannot be understood, 1 a well-formed request that then
  // fails. In the zero-byte case the length 8 is given because a plain literal would stop at
  // "--c"; the message must show that byte as \x00.
  const std::vector<Case> cases = {
      {{}, 2, "no command given"},
      {{"frobnicate"}, 2, R"(unknown command "frobnicate")"},
      {{"check"}, 2, "check needs one folder"},
      {{"check", "a", "b"}, 2, "check needs one folder"},
      {{"solve"}, 2, "solve needs one level file"},
      {{"curve"}, 2, "curve needs one folder"},
      {{"check", "--colour"}, 2, R"(unknown option "--colour")"},
      {{"check", std::string("--c\0lour", 8)}, 2, R"(unknown option "--c\x00lour")"},
      {{"generate", "--level"}, 2, "--level needs a value"},
      {{"generate", "--level", "sixty"}, 2, R"(--level cannot take "sixty")"},
      {{"generate", "--level", "60"}, 2, "--level takes 0 to 59"},
      {{"generate"}, 2, "generate needs one of"},
      {{"generate", "--board", "4x4"}, 2, "needs --pieces, --skunks and --friendlies"},
      {{"generate", "--level", "4", "--pieces", "3"}, 2, "go with --board"},
      {{"generate", "--all", "--seed", "3"}, 2, "--all uses the plan's seeds"},
      {{"generate", "--board", "4by4", "--pieces", "2"}, 2, R"(--board cannot take "4by4")"},
      {{"generate", "--board", "9x4", "--pieces", "8", "--skunks", "1", "--friendlies", "0"},
       1,
       "each side must be 1 to 8"},
      {{"generate", "--board", "4x4", "--pieces", "9", "--skunks", "1", "--friendlies", "0"},
       1,
       "a level has 1 to 8"},
      {{"generate", "--board", "4x4", "--pieces", "2", "--skunks", "1", "--friendlies", "0"},
       1,
       "no 2 pieces of the chosen types cover 16 tiles"},
      {{"generate", "--board", "2x2", "--pieces", "2", "--skunks", "3", "--friendlies", "2"},
       1,
       "do not fit on 4 tiles"},
      {{"generate", "--board", "2x2", "--pieces", "2", "--skunks", "0", "--friendlies", "0",
        "--entries", "0,40"},
       1,
       "piece type 40 is not in the table"},
      {{"check", kBadLevels.string(), "--table", "/no/such/table.json"},
       1,
       R"(the piece-type table cannot be read: there is no file "/no/such/table.json")"},
      {{"check", kBadLevels.string(), "--table", (kBadLevels / "Malformed.json").string()},
       1,
       "Malformed.json\" cannot be used: "},
      {{"check", (kBadLevels / "Good.json").string()}, 1, "is not a folder"},
  };
  for (const Case& c : cases) {
    const InProcess run = RunHere(c.args);
    std::string joined;
    // Only names the failing case in the messages.
    for (const std::string& a : c.args) joined += a + " ";
    EXPECT_EQ(run.exitCode, c.exitCode) << joined;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << joined << "\n" << run.err;
  }
  // stderr is dropped here, so the usage text must come on stdout.
  const ToolRun help = RunTool("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("usage: brackenfold-levels"), std::string::npos);
}

}  // namespace
