/*
 * Runs the command line of the level tool: it parses the arguments into options, hands them to one
 * of four commands and returns that command's exit status. The commands share a pattern: check the
 * operands, load the piece-type table, do the work, then print results to out and complaints to
 * err. Checking, solving, measuring and generating are left to the solver, check, curve and
 * generator code; what is done here is finding files, ordering them and printing. The helpers that
 * load or list report their own failures, so a command that gets nothing back from them just
 * returns kExitFailed.
 */
#include "tools/levels/level_tool.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <system_error>
#include <tuple>
#include <type_traits>
#include <unistd.h>

#include "engine/core/quoted_text.h"
#include "engine/platform/file_write.h"

#include "game/puzzle/piece_type_handler.h"
#include "game/puzzle/solver/level_solver.h"
#include "game/puzzle/solver/packing_problem.h"
#include "game/state/difficulties.h"
#include "tools/levels/level_check.h"
#include "tools/levels/level_curve.h"
#include "tools/levels/level_generator.h"
#include "tools/levels/level_plan.h"
#include "tools/levels/level_tool_options.h"

namespace levels {
namespace {

namespace fs = std::filesystem;

// 64 * 1024 is 65536 bytes, the limit handed to ReadTextFile for the table.
constexpr std::size_t kMaxTableBytes = 64 * 1024;
// Reading and parsing fail with separate messages, both written here, so callers add none of their
// own. Without --table the game's default table path is used.
std::optional<std::vector<game::PieceType>> LoadTable(const Options& o, std::ostream& err) {
  const fs::path path = o.table ? fs::path(*o.table) : game::PieceTypeHandler::DefaultPath();
  std::string error;
  const std::optional<std::string> text = ReadTextFile(path, kMaxTableBytes, error);
  if (!text) {
    err << "brackenfold-levels: the piece-type table cannot be read: " << error << "\n";
    return std::nullopt;
  }
  // A failed parse leaves types empty, and after the message that empty value is what the caller
  // gets.
  std::optional<std::vector<game::PieceType>> types =
      game::PieceTypeHandler::ParseTypes(*text, error);
  if (!types) {
    err << "brackenfold-levels: the piece-type table " << engine::QuoteForMessage(path.string())
        << " cannot be used: " << error << "\n";
  }
  return types;
}

// A level file's name as the check's report shows it: as it is, unless it holds
// bytes that must not reach the terminal raw, then quoted and escaped.
std::string ShownFileName(const std::string& name) {
  // Quoting adds two characters, so a result exactly two longer than the name means nothing was
  // escaped and the plain name will do. Level1.json has 11 characters and 13 when quoted, so it is
  // shown bare; a name with an escaped byte grows by more and stays quoted.
  std::string quoted = engine::QuoteForMessage(name);
  return quoted.size() == name.size() + 2 ? name : quoted;
}

// Makes the output folder if it is missing and tries a file in it, so that a
// folder that cannot be written to is told of before any time goes on generating.
bool PrepareOutputFolder(const fs::path& folder, std::ostream& err) {
  const std::string shown = engine::QuoteForMessage(folder.string());
  std::error_code ec;
  // A folder that already exists is no error here, so a second run into the same folder gets
  // through.
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder, ec)) {
    // When ec is clear the path exists but is_directory said no, hence the second wording in place
    // of a system message.
    err << "brackenfold-levels: the output folder " << shown << " cannot be made: "
        << (ec ? ec.message() : "something that is not a folder is in its place") << "\n";
    return false;
  }
  // The process id in the name keeps two runs that share a folder from trying the same probe file.
  // O_EXCL makes the open fail if the name is already there, so the unlink below removes a file
  // this run made and not someone else's.
  const fs::path probe = folder / (".brackenfold-levels-probe-" + std::to_string(::getpid()));
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    err << "brackenfold-levels: the output folder " << shown
        << " cannot be written to: " << std::error_code(errno, std::generic_category()).message()
        << "\n";
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

// Level files in a natural order: Level2.json before Level10.json.
bool LevelFileLess(const fs::path& a, const fs::path& b) {
  // The sort key is (has no number, number, file name). False sorts before true, so numbered
  // levels come first, by value: Level2.json gives (false, 2, ...) and Level10.json (false, 10,
  // ...), while notes.json gives (true, -1, ...) and comes after both, ordered by name among its
  // like.
  auto key = [](const fs::path& p) {
    const std::string stem = p.stem().string();
    long number = -1;
    // Text after "Level" that does not parse puts the number back to -1, whatever ParseNumber left
    // in it, so such a file sorts with the unnumbered ones.
    if (stem.rfind("Level", 0) == 0 && !ParseNumber(std::string_view(stem).substr(5), number))
      number = -1;
    return std::make_tuple(number < 0, number, p.filename().string());
  };
  return key(a) < key(b);
}

// The level files (*.json) of a folder in natural order; none, told of, when it
// is not a folder or holds none.
std::optional<std::vector<fs::path>> LevelFiles(const fs::path& folder, std::ostream& err) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    err << "brackenfold-levels: " << engine::QuoteForMessage(folder.string())
        << " is not a folder\n";
    return std::nullopt;
  }
  std::vector<fs::path> files;
  // The error_code overloads report trouble in ec instead of throwing. Only directories are left
  // out, so a pipe named x.json is listed too and is left to CheckLevelFile to judge. The
  // extension must match in case as well.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json" && !it->is_directory(ec)) files.push_back(it->path());
  // An error while opening or walking the folder rejects the whole list, even if some files were
  // already gathered, so no command works on part of a folder.
  if (ec || files.empty()) {
    err << "brackenfold-levels: no level files (*.json) in "
        << engine::QuoteForMessage(folder.string()) << "\n";
    return std::nullopt;
  }
  // A directory is walked in no particular order. Curve takes a level's difficulty from its place
  // in this list, so the sort decides its results and not just how they look.
  std::sort(files.begin(), files.end(), LevelFileLess);
  return files;
}

// Goes through the whole folder whatever the verdicts are, one line per file, and leaves the
// judgement to the exit status at the end.
int Check(const Options& o, std::ostream& out, std::ostream& err) {
  if (o.operands.size() != 1) {
    err << "brackenfold-levels: check needs one folder\n" << UsageText();
    return kExitUsage;
  }
  const std::optional<std::vector<game::PieceType>> table = LoadTable(o, err);
  if (!table) return kExitFailed;
  const std::optional<std::vector<fs::path>> found = LevelFiles(o.operands[0], err);
  if (!found) return kExitFailed;
  const std::vector<fs::path>& files = *found;
  // Indexed by the numeric value of Verdict: solvable, unsolvable, malformed, too many pieces,
  // unreadable. The enumerators must keep that order for the summary's labels to fit, and a
  // further verdict needs a further slot here.
  int counts[5] = {0, 0, 0, 0, 0};
  for (const fs::path& file : files) {
    // A file that cannot be read (a pipe, a device) is reported and the check goes on.
    const LevelReport report = CheckLevelFile(file, *table);
    ++counts[static_cast<int>(report.verdict)];
    out << ReportLine(ShownFileName(file.filename().string()), report) << "\n";
  }
  out << files.size() << (files.size() == 1 ? " level: " : " levels: ") << counts[0]
      << " solvable, " << counts[1] << " unsolvable, " << counts[2] << " malformed, " << counts[3]
      << " with too many pieces";
  if (counts[4] > 0) out << ", " << counts[4] << " unreadable";
  out << "\n";
  // Passes only when every file is solvable. LevelFiles returns no empty list, so zero out of zero
  // cannot pass.
  return counts[0] == static_cast<int>(files.size()) ? kExitOk : kExitFailed;
}

// Draws each tile as two characters, the piece and then a mark. The marks are written in layers,
// so the order of the loops matters: first the pieces with their blockers, then the animals over
// them.
void DrawBoard(const game::BrackenfoldLevelData& level, const game::PackingProblem& problem,
               const game::Solution& solution, std::ostream& out) {
  const int rows = level.gridSize.y;
  // Tiles are numbered up each column in turn: tile = column * rows + row. On a board of 3 columns
  // and 2 rows, tile 5 is column 2, row 1, the top right corner.
  std::vector<std::string> tiles(static_cast<std::size_t>(problem.TileCount()), "  ");
  for (const game::PiecePlacement& placement : solution) {
    const game::PackingPiece& piece = problem.pieces[static_cast<std::size_t>(placement.piece)];
    for (std::size_t c = 0; c < placement.tiles.size(); ++c) {
      std::string& text = tiles[static_cast<std::size_t>(placement.tiles[c])];
      // One character per piece keeps the columns aligned: piece 9 is '9', piece 10 is 'a', piece
      // 11 is 'b'.
      text[0] = static_cast<char>(placement.piece < 10 ? '0' + placement.piece
                                                       : 'a' + placement.piece - 10);
      // The cells of a piece and the tiles of its placement run in parallel, so index c means the
      // same cell in both.
      text[1] = piece.cells[c].blocker ? '*' : ' ';
    }
  }
  // Replaces the '*' of the blocker that covers the skunk, so a '*' left on the board is a blocker
  // with no skunk beneath it.
  for (const std::int32_t tile : level.skunkPositions)
    tiles[static_cast<std::size_t>(tile)][1] = 'S';
  for (const std::int32_t tile : level.friendlyPositions)
    tiles[static_cast<std::size_t>(tile)][1] = 'F';
  out << "board, row " << rows - 1
      << " at the top; piece number per tile, * blocker cell, S skunk under a blocker, "
      << "F friendly animal:\n";
  // Row 0 is the bottom of the board, so printing starts from the highest row.
  for (int row = rows - 1; row >= 0; --row) {
    std::string line = " ";
    for (int column = 0; column < level.gridSize.x; ++column)
      line += " " + tiles[static_cast<std::size_t>(column * rows + row)];
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << line << "\n";
  }
}

// Checks the level first, for its verdict and its report line, then builds a second solver to get
// an actual placement of the pieces.
int Solve(const Options& o, std::ostream& out, std::ostream& err) {
  if (o.operands.size() != 1) {
    err << "brackenfold-levels: solve needs one level file\n" << UsageText();
    return kExitUsage;
  }
  const std::optional<std::vector<game::PieceType>> table = LoadTable(o, err);
  if (!table) return kExitFailed;
  const fs::path file(o.operands[0]);
  const LevelReport report = CheckLevelFile(file, *table);
  // The code below dereferences the level, the problem, the solver and the solution without
  // testing them, so it relies on a solvable verdict here. Anything that loosens this condition
  // must add those tests.
  if (report.verdict != Verdict::Solvable) {
    err << ReportLine(engine::QuoteForMessage(file.string()), report) << "\n";
    return kExitFailed;
  }
  game::LevelError levelError;
  const std::optional<game::PackingProblem> problem =
      game::PackingProblem::FromLevel(*report.level, *table, levelError);
  std::string error;
  std::optional<game::LevelSolver> solver = game::LevelSolver::Create(*problem, error);
  // Must run before Nodes() is read below, since the printed count is that of this search.
  const std::optional<game::Solution> solution = solver->FirstSolution();
  out << ReportLine(file.filename().string(), report) << "; the first, found in " << solver->Nodes()
      << " nodes:\n";
  for (const game::PiecePlacement& placement : *solution) {
    out << "piece " << placement.piece << " (type "
        << report.level->pieceTypes[static_cast<std::size_t>(placement.piece)]
        << "): " << placement.quarterTurns << (placement.quarterTurns == 1 ? " turn" : " turns")
        << ", tiles";
    for (const std::int32_t tile : placement.tiles) out << " " << tile;
    out << "\n";
  }
  DrawBoard(*report.level, *problem, *solution, out);
  return kExitOk;
}

// A number of nodes as the curve's table shows it: whole, or with its half.
std::string Shown(double nodes) {
  char text[32];
  // A value that survives the trip through an integer prints without decimals, so 87.0 gives 87
  // and 87.5 gives 87.5. Other fractions are rounded to one digit.
  std::snprintf(text, sizeof text,
                nodes == static_cast<double>(static_cast<long long>(nodes)) ? "%.0f" : "%.1f",
                nodes);
  return text;
}

// The factor from one difficulty to the next: 108 after 60 gives " (1.80x)". An earlier figure of
// zero or less gives an empty text, which also avoids dividing by zero.
std::string Step(double now, double before) {
  if (before <= 0) return {};
  char text[32];
  std::snprintf(text, sizeof text, " (%.2fx)", now / before);
  return text;
}

// Measures every level in file order, then sums up per difficulty. A level's difficulty comes from
// its place in the list, not from the number in its name, so a missing file moves all later levels
// down by one.
int Curve(const Options& o, std::ostream& out, std::ostream& err) {
  if (o.operands.size() != 1) {
    err << "brackenfold-levels: curve needs one folder\n" << UsageText();
    return kExitUsage;
  }
  const std::optional<std::vector<game::PieceType>> table = LoadTable(o, err);
  if (!table) return kExitFailed;
  const std::optional<std::vector<fs::path>> files = LevelFiles(o.operands[0], err);
  if (!files) return kExitFailed;
  std::vector<PlainEffort> efforts;
  out << "plain backtracking: nodes until every solution is found, nodes to the first, "
         "solutions\n";
  for (const fs::path& file : *files) {
    const std::string name = ShownFileName(file.filename().string());
    const LevelReport report = CheckLevelFile(file, *table);
    // Unlike Check, this stops at the first level that is not solvable. Passing over it would
    // shift the places of the levels after it and so mix the difficulties.
    if (report.verdict != Verdict::Solvable) {
      err << ReportLine(name, report) << "\n";
      return kExitFailed;
    }
    // Taken before the push, so it is the zero-based place of this level. With twelve levels per
    // difficulty, index 13 is difficulty 1, printed as its level 2.
    const std::size_t index = efforts.size();
    efforts.push_back(*MeasureLevel(*report.level, *table));
    out << name << " (" << game::DifficultyName(static_cast<int>(index / kLevelsPerDifficulty))
        << " " << index % kLevelsPerDifficulty + 1 << "): " << efforts.back().nodes << " nodes, "
        << efforts.back().nodesToFirst << " to the first, " << efforts.back().solutions
        << (efforts.back().solutions == 1 ? " solution\n" : " solutions\n");
  }
  const std::vector<DifficultyEffort> difficulties = Summarise(efforts);
  for (std::size_t d = 0; d < difficulties.size(); ++d) {
    const DifficultyEffort& now = difficulties[d];
    // The first difficulty has none before it and is compared with an empty one.
    const DifficultyEffort before = d == 0 ? DifficultyEffort{} : difficulties[d - 1];
    out << game::DifficultyName(static_cast<int>(d)) << ": mean " << Shown(now.meanNodes)
        << Step(now.meanNodes, before.meanNodes) << ", median " << Shown(now.medianNodes)
        << Step(now.medianNodes, before.medianNodes) << "\n";
  }
  // A curve that does not rise is told of in the output but leaves the exit status at kExitOk;
  // scripts must read the text to notice it.
  const std::string faults = CurveFaults(efforts);
  out << (faults.empty() ? "the curve rises: every step at least 1.5x on the mean and the median, "
                           "and no level under half the one before\n"
                         : "the curve does not rise as it should:\n" + faults);
  return kExitOk;
}

// Prints a generated level, or writes it to the output folder.
bool Emit(const std::string& title, const GeneratedLevel& generated,
          const std::optional<std::string>& outDir, const std::string& fileName, std::ostream& out,
          std::ostream& err) {
  // The summary line goes to out in both modes; only the JSON moves to a file when there is a
  // folder.
  out << "# " << title << ": " << Describe(generated.level) << ", " << generated.solutions
      << (generated.solutions == 1 ? " solution, " : " solutions, ") << generated.nodes
      << " nodes, seed " << generated.seed << "\n";
  if (!outDir) {
    out << generated.level.ToJson() << "\n";
    return true;
  }
  // The folder was made and tried by PrepareOutputFolder.
  const fs::path path = fs::path(*outDir) / fileName;
  std::string error;
  if (!engine::WriteWholeFile(path, generated.level.ToJson(), error)) {
    err << "brackenfold-levels: cannot write " << engine::QuoteForMessage(path.string()) << ": "
        << error << "\n";
    return false;
  }
  return true;
}

// The target of generate --board, from its flags: every table entry unless
// --entries names some.
LevelTarget TargetOf(const Options& o, const std::vector<game::PieceType>& table) {
  // The four flags dereferenced here are optional on the command line, so Generate must have
  // checked that they are present before calling this.
  LevelTarget target;
  target.board = *o.board;
  target.pieces = *o.pieces;
  target.skunks = *o.skunks;
  target.friendlies = *o.friendlies;
  // Without --max-solutions the level must have a single solution.
  target.maxSolutions = o.maxSolutions.value_or(1);
  if (o.entries)
    target.entries = *o.entries;
  else
    for (std::size_t i = 0; i < table.size(); ++i)
      target.entries.push_back(static_cast<std::int32_t>(i));
  return target;
}

// Every check of the flags comes before the output folder is touched, so a mistaken command line
// leaves nothing behind on disk. After that, --board prints candidates in a loop of its own, while
// --level and --all share the loop over the plan.
int Generate(const Options& o, std::ostream& out, std::ostream& err) {
  // Counts the modes given, so that none (0) and a mix such as --level 3 --all (2) are refused by
  // the same test.
  const int modes = (o.level ? 1 : 0) + (o.all ? 1 : 0) + (o.board ? 1 : 0);
  if (modes != 1 || !o.operands.empty()) {
    err << "brackenfold-levels: generate needs one of --level N, --all or --board CxR\n"
        << UsageText();
    return kExitUsage;
  }
  if (o.board && (!o.pieces || !o.skunks || !o.friendlies)) {
    err << "brackenfold-levels: generate --board needs --pieces, --skunks and --friendlies\n";
    return kExitUsage;
  }
  // PlanOf is empty outside the planned range, so this doubles as the range check that lets the
  // loop below dereference its result.
  if (o.level && !PlanOf(*o.level)) {
    err << "brackenfold-levels: --level takes 0 to " << kPlannedLevels - 1 << "\n";
    return kExitUsage;
  }
  if (o.board && o.outDir) {
    err << "brackenfold-levels: --out goes with --level or --all; candidates are printed\n";
    return kExitUsage;
  }
  if (!o.board &&
      (o.pieces || o.skunks || o.friendlies || o.maxSolutions || o.entries || o.count)) {
    err << "brackenfold-levels: --pieces, --skunks, --friendlies, --max-solutions, --entries and "
           "--count go with "
           "--board; the plan sets them for --level and --all\n";
    return kExitUsage;
  }
  if (o.all && o.seed) {
    err << "brackenfold-levels: --seed goes with --level or --board; --all uses the plan's seeds\n";
    return kExitUsage;
  }
  // With no attempts GenerateLevel would try no seed at all and could only report failure.
  if (o.attempts && *o.attempts < 1) {
    err << "brackenfold-levels: --attempts needs at least 1\n";
    return kExitUsage;
  }
  if (o.outDir && !PrepareOutputFolder(*o.outDir, err)) return kExitFailed;
  const std::optional<std::vector<game::PieceType>> table = LoadTable(o, err);
  if (!table) return kExitFailed;
  const int attempts = o.attempts.value_or(kDefaultAttempts);
  if (o.board) {
    const LevelTarget target = TargetOf(o, *table);
    std::uint64_t seed = o.seed.value_or(1);
    for (int candidate = 0; candidate < o.count.value_or(1); ++candidate) {
      std::string error;
      const std::optional<GeneratedLevel> generated =
          GenerateLevel(target, *table, seed, attempts, error);
      // The first candidate that fails ends the run; those printed before it stand.
      if (!generated) {
        err << "brackenfold-levels: candidate " << candidate << ": " << error << "\n";
        return kExitFailed;
      }
      Emit("candidate " + std::to_string(candidate), *generated, std::nullopt, {}, out, err);
      // Starts the next candidate just past the seed that worked, since starting at the same seed
      // would give the same level again. If the search began at 1 and seed 5 succeeded, the next
      // one begins at 6, with the full number of attempts anew.
      seed = generated->seed + 1;
    }
    return kExitOk;
  }

  int result = kExitOk;
  // A single level is a range of one. o.level is read only without --all, and the mode check has
  // made sure it is set then.
  const int first = o.all ? 0 : *o.level;
  const int last = o.all ? kPlannedLevels - 1 : *o.level;
  for (int level = first; level <= last; ++level) {
    // The plan's seed is 1000 * level + 1, so level 3 tries 3001, 3002 and so on. A --seed takes
    // its place, which can happen only with --level, as --all refuses it.
    const PlannedLevel plan = *PlanOf(level);
    const std::string name = "Level" + std::to_string(level);
    std::string error;
    const std::optional<GeneratedLevel> generated =
        GenerateLevel(plan.target, *table, o.seed.value_or(plan.seed), attempts, error);
    // A level that cannot be made does not stop the others; the run goes on and the failure shows
    // in the final exit status.
    if (!generated) {
      err << "brackenfold-levels: " << name << ": " << error << "\n";
      result = kExitFailed;
      continue;
    }
    if (!Emit(name, *generated, o.outDir, name + ".json", out, err)) result = kExitFailed;
  }
  return result;
}

}  // namespace

// The twelve, the sixty and the range 0 to 59 are written out in this text, so it must be changed
// by hand along with kLevelsPerDifficulty and kPlannedLevels. The flags' own descriptions come
// from OptionUsage.
std::string UsageText() {
  return "usage: brackenfold-levels [--table FILE] COMMAND\n"
         "  check DIR            check every level file (*.json) in DIR: one line per level with "
         "its\n"
         "                       size, pieces, animals, solutions and search nodes, then a "
         "summary\n"
         "  solve FILE           print a solution of one level: per piece its quarter turns and "
         "the\n"
         "                       tile under each cell, then the board\n"
         "  curve DIR            the search effort of every level in DIR with plain "
         "backtracking:\n"
         "                       nodes, nodes to the first solution and solutions per level, "
         "then per\n"
         "                       difficulty of twelve the mean and median and their steps\n"
         "  generate --level N [--seed S] [--out DIR]\n"
         "                       a level to the shipped curve's target for level N (0 to 59)\n"
         "  generate --all [--out DIR]\n"
         "                       all sixty levels of the shipped curve; --out writes LevelN.json "
         "files\n"
         "  generate --board CxR --pieces N --skunks N --friendlies N\n"
         "           [--max-solutions N] [--entries I,J,...] [--count K] [--seed S]\n"
         "                       K candidate levels to a target of your own (pieces drawn from "
         "the\n"
         "                       listed piece-type entries, all of them by default)\n" +
         OptionUsage() +
         "exit status: 0 all well, 1 a level is unsolvable, malformed, has too many pieces or\n"
         "could not be read or generated, or the output folder cannot be written to, 2 the\n"
         "command line was not understood\n";
}

// The tests run from general to particular: a parse fault, then help, then a missing command. Help
// comes before the command test so that it works on its own, and its text goes to out, while usage
// shown after a mistake goes to err.
int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const std::optional<Options> options = ParseOptions(args, error);
  if (!options) {
    err << "brackenfold-levels: " << error << "\n" << UsageText();
    return kExitUsage;
  }
  if (options->help) {
    out << UsageText();
    return kExitOk;
  }
  if (options->command.empty()) {
    err << "brackenfold-levels: no command given\n" << UsageText();
    return kExitUsage;
  }
  if (options->command == "check") return Check(*options, out, err);
  if (options->command == "solve") return Solve(*options, out, err);
  if (options->command == "curve") return Curve(*options, out, err);
  if (options->command == "generate") return Generate(*options, out, err);
  // Reached only when no command name matched exactly. The word is quoted because it is whatever
  // was typed.
  err << "brackenfold-levels: unknown command " << engine::QuoteForMessage(options->command) << "\n"
      << UsageText();
  return kExitUsage;
}

}  // namespace levels
