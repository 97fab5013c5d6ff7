#pragma once
// Plays puzzle levels through the real executable, as a child would: it finds a
// solution, then taps and drags the pieces in screen pixels worked out from the
// game's own state dumps, and reads the outcome from the last dump.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/puzzle/brackenfold_level_data.h"
#include "game/puzzle/piece_type_handler.h"
#include "game/puzzle/solver/level_solver.h"
#include "tests/support/temp_folder.h"

namespace testing_support {

using game::PiecePlacement;

// The solver's first solution of the level; none if it has none or cannot be played.
[[nodiscard]] std::optional<game::Solution> FindSolution(const game::BrackenfoldLevelData& level,
                                                         const game::PieceTypeHandler& table);

// The solver's first solution of a level the game ships (0 to 59); a failure and
// no placements when it cannot be loaded or solved.
[[nodiscard]] game::Solution ShippedSolution(int level);

enum class Pointer { Touch, Mouse };

class PuzzleDriver {
 public:
  // window: run the game in a window rather than headless (needs a display).
  PuzzleDriver(int level, Pointer pointer, std::vector<std::string> extraArgs = {},
               bool window = false);
  // A run that starts at the title screen, as a child's does, rather than in a level.
  struct TitleStart {
    std::string script;  // the lines that lead from the title into the level
    int firstFrame = 0;  // the level is built and uncovered by then
  };
  PuzzleDriver(TitleStart start, Pointer pointer, std::vector<std::string> extraArgs = {});

  // Adds script lines at the current frame, then moves the frame on by `frames`.
  void Add(const std::string& command, int frames);
  // Moves the current frame on, so the next lines come later.
  void Wait(int frames) { frame_ += frames; }
  [[nodiscard]] int Frame() const { return frame_; }
  // The run's data folder, where its save file lies.
  [[nodiscard]] std::filesystem::path DataDir() const { return folder_ / "data"; }
  // What the last run wrote to its standard error.
  [[nodiscard]] std::string LastErrors() const;

  // Runs the game with the script so far plus `more`, and gives the dump written at its end.
  nlohmann::json Run(const std::string& more = {}, int extraFrames = 2);
  // Plays the placements one piece at a time, the first for piece 0 and so on, each
  // turned by its quarter turns in its slot; false with a reason when a piece did
  // not land.
  bool Play(const std::vector<PiecePlacement>& placements, std::string& why);
  // Plays one piece from its slot: `placement.piece`, tapped `quarterTurns` times.
  bool PlayPiece(const PiecePlacement& placement, std::string& why);
  // Waits long enough for the win's delayed notice and returns the last dump.
  nlohmann::json Finish();

  [[nodiscard]] const std::string& Script() const { return script_; }

 private:
  bool Place(const nlohmann::json& before, const PiecePlacement& placement, std::string& why);
  std::string Press(float x, float y);
  std::string MoveTo(float x, float y);
  std::string Release();

  int level_;  // -1: start at the title
  Pointer pointer_;
  std::vector<std::string> extraArgs_;
  bool window_ = false;
  std::string script_;
  int frame_ = 40;     // the templates are in and the level is built by then
  TempFolder folder_;  // the script, the dumps and the run's data folder
};

}  // namespace testing_support
