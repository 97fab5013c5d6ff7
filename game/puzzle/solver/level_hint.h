#pragma once
// A hint from the solver for the board as the child has left it. Of the level's
// solutions, the one that agrees with the most pieces on the board is taken; a
// piece agrees when it covers the tiles that solution gives a piece of its kind,
// with its blocker cells where that piece's lie, so pieces that look alike stand
// in for each other. The hint names a piece that does not agree yet, where it
// goes and how it is turned. When pieces lie on the board and none of them agrees
// with any solution, it names a piece to lift instead.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/puzzle/solver/level_solver.h"
#include "game/puzzle/solver/packing_problem.h"

namespace game {

// One piece of the level as it lies, in the level's piece order.
struct BoardPiece {
  bool onBoard = false;
  int quarterTurns = 0;             // taps from its start orientation, 0 to 3
  std::vector<std::int32_t> tiles;  // on the board: the tile under each cell, -1 off it
};

struct PieceHint {
  enum class Action { Place, Lift };
  Action action = Action::Place;
  int piece = 0;
  // Place: the turn to lay it in, from its start orientation, the taps that take
  // it there from its turn now, and the tile under each cell, in cell order.
  int quarterTurns = 0;
  int taps = 0;
  std::vector<std::int32_t> tiles;
  bool operator==(const PieceHint&) const = default;
};

class LevelHinter {
 public:
  // A level with this many solutions keeps the first of them in search order:
  // every hint still leads to a win, the search stays short.
  static constexpr std::size_t kMaxSolutions = 256;

  // Finds the level's solutions once; none and the reason when the solver cannot
  // take the problem.
  [[nodiscard]] static std::optional<LevelHinter> Create(const PackingProblem& problem,
                                                         std::string& error);

  // None when every piece already agrees with a solution, when the board does not
  // name each piece of the level once, or when the level has no solution.
  [[nodiscard]] std::optional<PieceHint> HintFor(std::span<const BoardPiece> board) const;

  [[nodiscard]] std::size_t SolutionCount() const { return solutions_.size(); }

 private:
  // The tiles a placement covers with the blocker flag of the cell on each, sorted.
  using Cover = std::vector<std::int64_t>;
  struct Target {
    int kind = 0;
    Cover cover;
  };

  LevelHinter() = default;
  [[nodiscard]] Cover CoverOf(int piece, std::span<const std::int32_t> tiles) const;
  // Which placements of a solution the pieces on the board agree with: for each
  // piece the placement's index, or -1.
  [[nodiscard]] std::vector<int> Agreement(std::span<const BoardPiece> board,
                                           const std::vector<Target>& solution) const;
  // The piece laid over the target with the fewest taps; none if it cannot lie there.
  [[nodiscard]] std::optional<PieceHint> PlaceHint(int piece, const BoardPiece& now,
                                                   const Cover& target) const;

  PackingProblem problem_;
  std::vector<int> kindOf_;  // per piece: the first piece that looks alike in every turn
  std::vector<std::vector<Target>> solutions_;
};

}  // namespace game
