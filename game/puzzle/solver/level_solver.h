#pragma once
// Solves a packing: every tile under exactly one cell, every skunk under a blocker
// cell, every friendly animal under a plain cell. Quick enough for a hint inside
// the game; the level tool uses it to prove levels solvable and to count solutions.

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/puzzle/solver/packing_problem.h"
#include "game/puzzle/solver/solver_memo.h"

namespace game {

struct PiecePlacement {
  int piece = 0;                    // index into the problem's pieces: the level's start slot
  int quarterTurns = 0;             // taps from the piece's start orientation, +90 degrees each
  bool mirrored = false;            // only with free pieces
  std::vector<std::int32_t> tiles;  // the tile under each cell, in cell order
  bool operator==(const PiecePlacement&) const = default;
};

// One placement per piece, in piece order.
using Solution = std::vector<PiecePlacement>;

class LevelSolver {
 public:
  static constexpr std::uint64_t kNoCap = std::numeric_limits<std::uint64_t>::max();

  // Builds the placement table once; none and the reason when the problem is unfit.
  [[nodiscard]] static std::optional<LevelSolver> Create(const PackingProblem& problem,
                                                         std::string& error);

  // A solution is a distinct board: pieces that look alike in every orientation
  // are interchangeable, so swapping them is no new solution. All searches visit
  // solutions in the same order.
  [[nodiscard]] std::optional<Solution> FirstSolution();
  // Stops at the cap. A short count runs without memory and keeps the first
  // solution it meets for FirstSolution; a long one keeps the positions seen
  // across calls.
  [[nodiscard]] std::uint64_t CountSolutions(std::uint64_t cap = kNoCap);
  // The solution at this place in search order, found through the counts; none past the end.
  [[nodiscard]] std::optional<Solution> NthSolution(std::uint64_t index);
  // Every solution in turn without memory, until visit returns false; returns how
  // many were visited. An empty visit only counts.
  std::uint64_t EnumerateSolutions(const std::function<bool(const Solution&)>& visit = {});

  // Search nodes (positions entered) of the last search.
  [[nodiscard]] std::uint64_t Nodes() const { return nodes_; }

 private:
  struct Placed {
    int kind = 0;
    int orientation = 0;
    int corner = 0;  // the bit of the tile the orientation's column 0 and row 0 lie on
  };
  LevelSolver() = default;
  struct OwnOrientation {
    int quarterTurns = 0;
    bool mirrored = false;
    std::uint32_t firstCell = 0;  // into orientationCells_
  };
  [[nodiscard]] std::span<const OwnOrientation> OrientationsOf(std::size_t piece) const;
  [[nodiscard]] std::span<const PieceCell> CellsOf(std::size_t piece,
                                                   const OwnOrientation& orientation) const;
  // Each piece's distinct orientations and the kinds they make, as BuildKinds
  // finds them (in level_solver_tables.cpp).
  class OrientationListing;
  // The laid orientations of a kind, as BuildPlacements finds them.
  struct Laid;
  using KindLaid = std::array<std::array<Laid, 8>, PackingProblem::kMaxPieces>;
  void BuildKinds(const PackingProblem& problem);
  void KeepOwnOrientations(const PackingProblem& problem, OrientationListing& listing);
  void NumberPieceBits(const PackingProblem& problem, const OrientationListing& listing);
  void BuildPlacements(const PackingProblem& problem);
  [[nodiscard]] Laid Lay(std::span<const PieceCell> cells, std::uint64_t skunks,
                         std::uint64_t friendlies) const;
  void FillBuckets(const KindLaid& kindLaid, std::size_t total);
  [[nodiscard]] int BitOf(int column, int row) const;
  // The bucket of a kind's placements whose lowest bit is this cell; a cell's
  // buckets lie side by side, as a search at that cell reads them.
  [[nodiscard]] std::size_t Bucket(int kind, int cell) const {
    return static_cast<std::size_t>(cell * kindCount_ + kind);
  }
  [[nodiscard]] bool HasLoneHole(std::uint64_t occupied) const;

  // Calls fit(placement, rest) for each placement that fills the lowest empty
  // cell without overlap, in search order, with the pieces left after it; stops
  // when fit returns false, and returns false then.
  template <typename Fit>
  bool ForEachFit(std::uint64_t occupied, std::uint32_t remaining, Fit&& fit) const;

  void UseMemoCappedAt(std::uint64_t cap);
  std::uint64_t CountFrom(std::uint64_t occupied, std::uint32_t remaining, std::uint64_t cap);
  // Positions a count may enter without memory before it turns to the memo.
  static constexpr std::uint64_t kPlainCountBudget = 4096;
  // Without memory; the budget falls by one per position and ends the search at 0.
  std::uint64_t CountPlainFrom(std::uint64_t occupied, std::uint32_t remaining, std::uint64_t cap,
                               std::uint64_t& budget, int depth);
  std::uint64_t CountPlainChildren(std::uint64_t occupied, std::uint32_t remaining,
                                   std::uint64_t cap, std::uint64_t& budget, int depth);
  void KeepFirst(int depth);
  // How many placements of the last piece fill the board; the first is kept.
  std::uint64_t LastPieceFits(std::uint64_t occupied, std::uint32_t last, int depth);
  bool FirstFrom(std::uint64_t occupied, std::uint32_t remaining, std::vector<std::size_t>& stack);
  bool EnumerateFrom(std::uint64_t occupied, std::uint32_t remaining,
                     std::vector<std::size_t>& stack,
                     const std::function<bool(const Solution&)>& visit, std::uint64_t& visited);
  [[nodiscard]] Solution SolutionOf(const std::vector<std::size_t>& stack) const;

  int columns_ = 0;
  int rows_ = 0;
  int tiles_ = 0;
  bool columnMajor_ = true;  // bits run along the board's short side
  std::uint64_t full_ = 0;
  bool cellsMatch_ = false;
  // Bits that start and end a line along the short side, to keep neighbour
  // shifts from wrapping into the next line.
  int lineLength_ = 0;
  std::uint64_t lineStarts_ = 0;
  std::uint64_t lineEnds_ = 0;
  bool pruneLoneHoles_ = false;  // no piece has a single cell

  // Pieces that look alike in every orientation form one kind. A kind's pieces
  // hold neighbouring bits of the remaining-pieces mask and are always used from
  // the lowest bit up, so each board is found once.
  int kindCount_ = 0;
  std::array<std::uint32_t, PackingProblem::kMaxPieces> kindBits_{};
  std::array<int, PackingProblem::kMaxPieces> kindOfBit_{};
  std::array<int, PackingProblem::kMaxPieces> pieceOfBit_{};  // a kind's pieces in order
  std::uint32_t allPieces_ = 0;
  std::uint32_t kindTops_ = 0;  // the highest bit of each kind
  // For each cell, the top bits of the kinds with a placement whose lowest bit it is.
  std::array<std::uint32_t, PackingProblem::kMaxTiles> cellKinds_{};
  // For each piece, its own turns and cell order for each orientation of its
  // kind, from pieceFirstOrientation_[piece] on; the cells lie in one buffer.
  std::vector<OwnOrientation> pieceOrientations_;
  std::array<std::uint32_t, PackingProblem::kMaxPieces + 1>
      pieceFirstOrientation_{};  // and the end of the last
  std::array<int, PackingProblem::kMaxPieces> pieceCellCount_{};
  std::vector<PieceCell> orientationCells_;

  // The placement table: placements grouped by their lowest bit, which is the
  // cell they fill when it is the lowest empty one, then by kind.
  std::vector<std::uint64_t> masks_;
  std::vector<Placed> placed_;
  std::vector<std::uint32_t> bucketStart_;  // tiles_ * kindCount_ + 1 entries

  // Counts of positions seen, kept from one search to the next: a count after a
  // first solution starts with its dead ends known, and a first solution after a
  // count walks straight down. A count of 0 holds under every cap.
  SolverMemo memo_;
  // The positions a count without memory met last, one per slot; an empty slot
  // holds the empty board, which is never looked up.
  struct RecentPosition {
    std::uint64_t occupied = 0;
    std::uint64_t count = 0;
    std::uint32_t remaining = 0;
  };
  static constexpr int kRecentBits = 8;
  std::vector<RecentPosition> recent_;
  // The placements down to the position being counted without memory, and the
  // first solution such a count met. Settled once a count without memory has run
  // to its end: it has met the first solution then, or there is none.
  std::array<std::size_t, PackingProblem::kMaxPieces> path_{};
  std::vector<std::size_t> firstStack_;
  bool firstKnown_ = false;
  bool firstSettled_ = false;
  std::uint64_t memoCap_ = kNoCap;
  std::uint64_t nodes_ = 0;
};

}  // namespace game
