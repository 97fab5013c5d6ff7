/*
 * Turns a level's text into a report with a verdict, and a report into one line of text.
 * CheckLevelFile reads the file and passes the text to CheckLevel, which parses it, builds a
 * packing problem from it and counts the solutions, stopping at the first stage that fails. Cheap
 * counts of cells and blockers come before the search. ReportLine works from the finished report
 * alone and needs its level when the verdict is Solvable.
 */
#include "tools/levels/level_check.h"

#include "engine/assets/file_read.h"

#include "game/puzzle/solver/level_solver.h"
#include "game/puzzle/solver/packing_problem.h"

namespace levels {
namespace {

std::string Counted(std::uint64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes,
                                        std::string& error) {
  engine::FileReadResult read = engine::ReadWholeFile(path, maxBytes);
  if (!read.ok) {
    error = read.error;
    return std::nullopt;
  }
  // The bytes are a member of a local, which a plain return would copy into the optional; the move
  // hands the buffer over.
  return std::move(read.bytes);
}

LevelReport CheckLevel(std::string_view text, std::span<const game::PieceType> table) {
  LevelReport report;
  std::string error;
  report.level = game::BrackenfoldLevelData::FromJson(text, error);
  // The verdict stays at the report's default, Malformed, so only the reason is filled in.
  if (!report.level) {
    report.reason = error;
    return report;
  }
  game::LevelError levelError;
  const std::optional<game::PackingProblem> problem =
      game::PackingProblem::FromLevel(*report.level, table, levelError);
  if (!problem) {
    report.verdict = levelError.fault == game::LevelFault::TooManyPieces ? Verdict::TooManyPieces
                                                                         : Verdict::Malformed;
    report.reason = levelError.reason;
    return report;
  }
  // Set ahead of the checks below, so that each early return has only its reason to add; the last
  // step raises it to Solvable.
  report.verdict = Verdict::Unsolvable;
  if (problem->CellCount() != problem->TileCount()) {
    report.reason = "the pieces have " + std::to_string(problem->CellCount()) + " cells for " +
                    std::to_string(problem->TileCount()) + " tiles";
    return report;
  }
  // Two skunks and one blocker cell end here without a search, since each skunk needs a blocker
  // cell of its own.
  if (problem->BlockerCount() < static_cast<int>(problem->skunkTiles.size())) {
    report.reason = Counted(problem->skunkTiles.size(), "skunk", "skunks") + " but " +
                    Counted(static_cast<std::uint64_t>(problem->BlockerCount()), "blocker cell",
                            "blocker cells");
    return report;
  }
  // Equal cells and tiles keep the board within the solver's 64 tiles: eight
  // pieces have at most forty cells.
  std::optional<game::LevelSolver> solver = game::LevelSolver::Create(*problem, error);
  if (!solver) {
    report.reason = error;
    return report;
  }
  // Counted without a cap, so the report has the full number; the nodes are read afterwards
  // because they measure this count.
  report.solutions = solver->CountSolutions();
  report.nodes = solver->Nodes();
  if (report.solutions == 0) {
    report.reason = "no way of laying the pieces wins";
    return report;
  }
  report.verdict = Verdict::Solvable;
  return report;
}

LevelReport CheckLevelFile(const std::filesystem::path& path,
                           std::span<const game::PieceType> table) {
  std::string error;
  const std::optional<std::string> text =
      ReadTextFile(path, game::BrackenfoldLevelData::kMaxTextBytes, error);
  if (!text) {
    LevelReport report;
    // Must be set by hand, or the default would call an unread file malformed.
    report.verdict = Verdict::Unreadable;
    report.reason = error;
    return report;
  }
  return CheckLevel(*text, table);
}

std::string Describe(const game::BrackenfoldLevelData& level) {
  return std::to_string(level.gridSize.x) + "x" + std::to_string(level.gridSize.y) + ", " +
         Counted(level.pieceTypes.size(), "piece", "pieces") + ", " +
         Counted(level.skunkPositions.size(), "skunk", "skunks") + ", " +
         Counted(level.friendlyPositions.size(), "friendly", "friendlies");
}

std::string ReportLine(std::string_view name, const LevelReport& report) {
  std::string line(name);
  line += ": ";
  switch (report.verdict) {
    // Describe dereferences the level here, which CheckLevel has filled in whenever it returns
    // Solvable.
    case Verdict::Solvable:
      return line + Describe(*report.level) + ", " +
             Counted(report.solutions, "solution", "solutions") + ", " +
             Counted(report.nodes, "node", "nodes");
    case Verdict::Unsolvable:
      return line + "unsolvable: " + report.reason;
    case Verdict::Malformed:
      return line + "malformed: " + report.reason;
    case Verdict::TooManyPieces:
      return line + "too many pieces: " + report.reason;
    case Verdict::Unreadable:
      return line + "unreadable: " + report.reason;
  }
  return line;
}

}  // namespace levels
