#pragma once
// Textbook backtracking, the yardstick of a level's search effort: fill the
// lowest empty tile, try every kind of unused piece in every orientation with
// each of its cells on that tile, test each cell against the board and the
// animals, and go on. Pieces that look alike (those of one table entry, and of
// entries that differ only in how their shape is turned) are one kind: only one
// of them is tried at a tile, so each solution is found once. No bit masks, no
// placement table, no memory of positions seen. Either way the solutions are
// counted as the level solver counts them.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/puzzle/solver/packing_problem.h"

namespace levels {

struct PlainEffort {
  std::uint64_t solutions = 0;
  // Calls of the fill step, one for the empty board and one for each placement
  // tried, until every solution was found.
  std::uint64_t nodes = 0;
  std::uint64_t nodesToFirst = 0;  // of them, until the first solution; all of them when none
};

// Whether pieces that look alike are one kind, as the measure of effort takes
// them, or each tried on its own, the plainest search of all.
enum class AlikePieces { OneKind, EachOnItsOwn };

class PlainSolver {
 public:
  explicit PlainSolver(const game::PackingProblem& problem,
                       AlikePieces alike = AlikePieces::OneKind);

  // Searches the whole tree: every solution, counted once.
  [[nodiscard]] PlainEffort CountAll();

 private:
  enum class Animal { None, Skunk, Friendly };

  struct Kind {
    std::vector<game::PieceOrientation> orientations;
    int unused = 0;
  };

  // The fill step: every way of covering the lowest empty tile, each laid,
  // followed by the fill step again, and lifted.
  void Fill();
  [[nodiscard]] bool Fits(const game::PieceOrientation& orientation, int shiftColumn,
                          int shiftRow) const;
  void Mark(const game::PieceOrientation& orientation, int shiftColumn, int shiftRow, bool filled);

  int columns_;
  int rows_;
  std::vector<int> filled_;  // 1 where a piece lies
  std::vector<Animal> animal_;
  std::vector<Kind> kinds_;
  std::uint64_t orders_ = 1;  // the orders each solution is found in
  PlainEffort effort_;
};

}  // namespace levels
