/*
 * Plays the game by writing a growing input script and starting the executable anew for each look
 * at it, so a dump always comes from a replay of the script from its first line. Play and
 * PlayPiece pass a dump to Place, which turns, lifts, measures and drops one piece, starting the
 * game up to twice more on the way. Press, MoveTo and Release only return lines stamped from the
 * current frame; the caller appends them to script_ and moves frame_ on, and the two must advance
 * together.
 */
#include "tests/support/puzzle_driver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "game/puzzle/brackenfold_level_handler.h"

namespace testing_support {
namespace {

using Json = nlohmann::json;

std::pair<float, float> ScreenOf(const Json& entry) {
  return {entry["screen"][0].get<float>(), entry["screen"][1].get<float>()};
}

const Json* FindPiece(const Json& dump, int pieceID) {
  for (const Json& piece : dump["pieces"]) {
    if (piece["pieceID"].get<int>() == pieceID) return &piece;
  }
  return nullptr;
}

// The frame number comes first because Run reads it back from each line with stoi.
std::string Line(int frame, const std::string& command) {
  return std::to_string(frame) + " " + command + "\n";
}

}  // namespace

std::optional<game::Solution> FindSolution(const game::BrackenfoldLevelData& level,
                                           const game::PieceTypeHandler& table) {
  game::LevelError error;
  const auto problem = game::PackingProblem::FromLevel(level, table.types, error);
  if (!problem) return std::nullopt;
  std::string why;
  auto solver = game::LevelSolver::Create(*problem, why);
  if (!solver) return std::nullopt;
  return solver->FirstSolution();
}

PuzzleDriver::PuzzleDriver(int level, Pointer pointer, std::vector<std::string> extraArgs,
                           bool window)
    : level_(level),
      pointer_(pointer),
      extraArgs_(std::move(extraArgs)),
      window_(window),
      folder_("puzzle-driver-" + (level >= 0 ? std::to_string(level) : std::string("title"))) {}

// The -1 makes Run leave out --level; the start's frame then replaces the default that the
// delegated constructor set.
PuzzleDriver::PuzzleDriver(TitleStart start, Pointer pointer, std::vector<std::string> extraArgs)
    : PuzzleDriver(-1, pointer, std::move(extraArgs)) {
  script_ = std::move(start.script);
  frame_ = start.firstFrame;
}

void PuzzleDriver::Add(const std::string& command, int frames) {
  script_ += Line(frame_, command);
  frame_ += frames;
}

Json PuzzleDriver::Run(const std::string& more, int extraFrames) {
  const std::string scriptPath = (folder_ / "script.txt").string();
  const std::string dumpPath = (folder_ / "state.json").string();
  // With the old dump left in place, a run that wrote none would hand back the state of the run
  // before.
  std::filesystem::remove(dumpPath);
  // Every run replays the script from the start, so it starts from no save too, as
  // the first run did.
  std::filesystem::remove_all(folder_ / "data");
  {
    // The braces close the file, so the whole script is written out before the game reads it.
    std::ofstream out(scriptPath);
    out << script_ << more;
  }
  int lastFrame = frame_;
  std::istringstream lines(script_ + more);
  for (std::string line; std::getline(lines, line);) {
    // Lines may lie past frame_: with frame_ at 43 and a line for frame 50 in `more`, the run
    // lasts 52 frames at the default two extra.
    if (!line.empty()) lastFrame = std::max(lastFrame, std::stoi(line));
  }
  std::string command = std::string(BRACKENFOLD_APP_PATH) + (window_ ? "" : " --headless") +
                        (level_ >= 0 ? " --level " + std::to_string(level_) : "") + " --data-dir " +
                        (folder_ / "data").string() + " --script " + scriptPath + " --state-out " +
                        dumpPath + " --frames " + std::to_string(lastFrame + extraFrames);
  for (const std::string& arg : extraArgs_) command += " " + arg;
  const int status = std::system((command + " 2>" + (folder_ / "stderr.txt").string()).c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  std::ifstream in(dumpPath);
  // A missing or broken dump gives a discarded value instead of an exception; the check below
  // fails the test, but the value is still returned.
  Json dump = Json::parse(in, nullptr, /*allow_exceptions=*/false);
  EXPECT_FALSE(dump.is_discarded()) << "no state dump from " << command;
  return dump;
}

// With a mouse this takes two frames, the move and then the button, so the caller must move frame_
// on by at least two before the release.
std::string PuzzleDriver::Press(float x, float y) {
  std::ostringstream at;
  at << x << " " << y;
  if (pointer_ == Pointer::Touch) return Line(frame_, "touch-down " + at.str());
  return Line(frame_, "mouse-move " + at.str()) + Line(frame_ + 1, "mouse-down left");
}

std::string PuzzleDriver::MoveTo(float x, float y) {
  std::ostringstream at;
  at << x << " " << y;
  return Line(frame_, (pointer_ == Pointer::Touch ? "touch-move " : "mouse-move ") + at.str());
}

std::string PuzzleDriver::Release() {
  return Line(frame_, pointer_ == Pointer::Touch ? "touch-up" : "mouse-up left");
}

bool PuzzleDriver::Play(const std::vector<PiecePlacement>& placements, std::string& why) {
  // Slots and tiles are located from this one dump for each piece, so playing one piece must not
  // shift the slots of those still to come.
  const Json first = Run();
  for (std::size_t i = 0; i < placements.size(); ++i) {
    PiecePlacement placement = placements[i];
    placement.piece = static_cast<int>(i);
    if (!Place(first, placement, why)) return false;
  }
  return true;
}

bool PuzzleDriver::PlayPiece(const PiecePlacement& placement, std::string& why) {
  return Place(Run(), placement, why);
}

bool PuzzleDriver::Place(const Json& before, const PiecePlacement& placement, std::string& why) {
  std::map<int, std::pair<float, float>> tiles;
  for (const Json& tile : before["tiles"]) tiles[tile["id"].get<int>()] = ScreenOf(tile);
  const int pieceID = placement.piece;
  const std::string name = "piece " + std::to_string(pieceID);
  const Json* piece = FindPiece(before, pieceID);
  if (!piece) {
    why = name + " is not in the dump";
    return false;
  }
  // Turning in the slot keeps the middle of the cells where it is: tap there, and
  // press there to pick the piece up.
  float cx = 0;
  float cy = 0;
  for (const Json& cell : (*piece)["cells"]) {
    cx += ScreenOf(cell).first;
    cy += ScreenOf(cell).second;
  }
  cx /= static_cast<float>((*piece)["cells"].size());
  cy /= static_cast<float>((*piece)["cells"].size());
  for (int t = 0; t < placement.quarterTurns; ++t) {
    script_ += Press(cx, cy);
    frame_ += 3;
    script_ += Release();
    frame_ += 3;
  }
  script_ += Press(cx, cy);
  frame_ += 3;
  script_ += MoveTo(cx + 30.0f, cy + 30.0f);
  frame_ += 3;
  // No release is in the script yet, so this run ends with the pointer down and its dump shows
  // where the held cells hang.
  const Json held = Run();
  const Json* lifted = FindPiece(held, pieceID);
  if (!lifted || !(*lifted)["held"].get<bool>()) {
    why = name + " was not picked up";
    return false;
  }
  // The held piece follows the finger; move it by what its first cell still lacks.
  const auto [x0, y0] = ScreenOf((*lifted)["cells"][0]);
  // With the pointer at 130, the first cell at 110 and its tile at 210, the pointer goes to 130 +
  // (210 - 110) = 230.
  const auto [tx, ty] = tiles[placement.tiles[0]];
  script_ += MoveTo(cx + 30.0f + (tx - x0), cy + 30.0f + (ty - y0));
  frame_ += 3;
  script_ += Release();
  frame_ += 3;
  const Json dropped = Run();
  const Json* landed = FindPiece(dropped, pieceID);
  // Cells and tiles are compared by index, so both lists must run in the same order; one mismatch
  // clears `landed`, which ends the loop and marks the failure.
  for (std::size_t j = 0; landed && j < placement.tiles.size(); ++j) {
    if ((*landed)["cells"][j]["tile"].get<int>() != placement.tiles[j]) landed = nullptr;
  }
  if (!landed) {
    why = name + " did not land on its tiles:\n" + dropped["pieces"].dump();
    return false;
  }
  return true;
}

std::string PuzzleDriver::LastErrors() const {
  std::ifstream in(folder_ / "stderr.txt");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Json PuzzleDriver::Finish() { return Run({}, 60); }

game::Solution ShippedSolution(int level) {
  // The store and the piece table are loaded on the first call and shared by later ones.
  static const auto store = game::BrackenfoldLevelHandler::FromFolder(
      std::filesystem::path(BRACKENFOLD_SOURCE_DIR) / "assets" / "StreamingAssets" / "Levels" /
      "Brackenfold");
  static const auto table = game::PieceTypeHandler::FromFile(game::PieceTypeHandler::DefaultPath());
  const auto data = store->LoadLevel(level);
  EXPECT_TRUE(data && table);
  const auto solution = FindSolution(*data, *table);
  EXPECT_TRUE(solution) << "level " << level << " has no solution";
  return solution.value_or(game::Solution{});
}

}  // namespace testing_support
