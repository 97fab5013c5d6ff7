#include "game/puzzle/solver/level_solver.h"

#include <algorithm>
#include <bit>

namespace game {
namespace {

std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
  return a > LevelSolver::kNoCap - b ? LevelSolver::kNoCap : a + b;
}

std::uint32_t LowestBit(std::uint32_t bits) { return bits & (~bits + 1u); }

}  // namespace

std::optional<LevelSolver> LevelSolver::Create(const PackingProblem& problem, std::string& error) {
  error = problem.Fault();
  if (!error.empty()) return std::nullopt;
  LevelSolver solver;
  solver.columns_ = problem.columns;
  solver.rows_ = problem.rows;
  solver.tiles_ = problem.TileCount();
  solver.columnMajor_ = problem.rows <= problem.columns;
  solver.full_ = solver.tiles_ == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << solver.tiles_) - 1;
  solver.cellsMatch_ = problem.CellCount() == solver.tiles_;
  solver.lineLength_ = solver.columnMajor_ ? problem.rows : problem.columns;
  for (int bit = 0; bit < solver.tiles_; bit += solver.lineLength_) {
    solver.lineStarts_ |= std::uint64_t{1} << bit;
    solver.lineEnds_ |= std::uint64_t{1} << (bit + solver.lineLength_ - 1);
  }
  solver.pruneLoneHoles_ =
      std::all_of(problem.pieces.begin(), problem.pieces.end(),
                  [](const PackingPiece& piece) { return piece.cells.size() > 1; });
  solver.BuildKinds(problem);
  solver.BuildPlacements(problem);
  return solver;
}

std::span<const LevelSolver::OwnOrientation> LevelSolver::OrientationsOf(std::size_t piece) const {
  const std::size_t first = pieceFirstOrientation_[piece];
  return {pieceOrientations_.data() + first, pieceFirstOrientation_[piece + 1] - first};
}

std::span<const PieceCell> LevelSolver::CellsOf(std::size_t piece,
                                                const OwnOrientation& orientation) const {
  return {orientationCells_.data() + orientation.firstCell,
          static_cast<std::size_t>(pieceCellCount_[piece])};
}

int LevelSolver::BitOf(int column, int row) const {
  return columnMajor_ ? column * rows_ + row : row * columns_ + column;
}

bool LevelSolver::HasLoneHole(std::uint64_t occupied) const {
  // An empty tile walled in on all four sides can take no piece of two or more
  // cells. Checking the whole board costs a dozen word operations and ends such
  // dead ends long before the lowest-cell rule reaches the hole.
  const std::uint64_t empty = ~occupied & full_;
  const std::uint64_t neighboured = ((empty >> 1) & ~lineEnds_) | ((empty << 1) & ~lineStarts_) |
                                    (empty >> lineLength_) | (empty << lineLength_);
  return (empty & ~neighboured) != 0;
}

template <typename Fit>
bool LevelSolver::ForEachFit(std::uint64_t occupied, std::uint32_t remaining, Fit&& fit) const {
  const int cell = std::countr_one(occupied);
  for (int kind = 0; kind < kindCount_; ++kind) {
    const std::uint32_t available = remaining & kindBits_[static_cast<std::size_t>(kind)];
    if (available == 0) continue;
    const std::uint32_t rest = remaining & ~LowestBit(available);
    const std::size_t bucket = Bucket(kind, cell);
    for (std::uint32_t i = bucketStart_[bucket]; i < bucketStart_[bucket + 1]; ++i) {
      if ((masks_[i] & occupied) != 0) continue;
      if (!fit(i, rest)) return false;
    }
  }
  return true;
}

std::uint64_t LevelSolver::CountFrom(std::uint64_t occupied, std::uint32_t remaining,
                                     std::uint64_t cap) {
  ++nodes_;
  if (occupied == full_) return remaining == 0 ? 1 : 0;
  if (remaining == 0 || (pruneLoneHoles_ && HasLoneHole(occupied))) return 0;
  const int cell = std::countr_one(occupied);
  const std::uint64_t* masks = masks_.data();
  const std::uint32_t* starts = bucketStart_.data();
  if ((remaining & (remaining - 1)) == 0) {
    // The last piece must fill what is left exactly; no position is worth keeping.
    const std::size_t bucket =
        Bucket(kindOfBit_[static_cast<std::size_t>(std::countr_zero(remaining))], cell);
    const std::uint64_t empty = full_ & ~occupied;
    std::uint64_t fits = 0;
    for (std::uint32_t i = starts[bucket]; i < starts[bucket + 1]; ++i)
      fits += masks[i] == empty ? 1 : 0;
    return std::min(fits, cap);
  }
  if (const std::optional<std::uint64_t> known = memo_.Find(occupied, remaining)) return *known;
  std::uint64_t total = 0;
  ForEachFit(occupied, remaining, [&](std::uint32_t i, std::uint32_t rest) {
    total = SaturatingAdd(total, CountFrom(occupied | masks_[i], rest, cap));
    return total < cap;
  });
  total = std::min(total, cap);
  memo_.Insert(occupied, remaining, total);
  return total;
}

std::uint64_t LevelSolver::LastPieceFits(std::uint64_t occupied, std::uint32_t last, int depth) {
  // The last piece must fill what is left exactly.
  ++nodes_;
  if (occupied == full_) return 0;
  const std::size_t bucket = Bucket(kindOfBit_[static_cast<std::size_t>(std::countr_zero(last))],
                                    std::countr_one(occupied));
  const std::uint64_t empty = full_ & ~occupied;
  std::uint64_t fits = 0;
  for (std::uint32_t i = bucketStart_[bucket]; i < bucketStart_[bucket + 1]; ++i) {
    if (masks_[i] != empty) continue;
    if (fits++ == 0) {
      path_[static_cast<std::size_t>(depth)] = i;
      KeepFirst(depth + 1);
    }
  }
  return fits;
}

std::uint64_t LevelSolver::CountPlainFrom(std::uint64_t occupied, std::uint32_t remaining,
                                          std::uint64_t cap, std::uint64_t& budget, int depth) {
  // Entered with two pieces or more left and no lone hole: the caller looks at
  // each position before it goes in, which spares a call for most dead ends.
  ++nodes_;
  if (budget == 0) return 0;
  --budget;
  // With three pieces or more left a position may be met again by another
  // order of the same pieces; a small table that forgets on collision keeps
  // the last ones seen, which costs a probe where a full memo costs a search.
  const std::uint32_t two = remaining & (remaining - 1);
  RecentPosition* recent = nullptr;
  if ((two & (two - 1)) != 0) {
    std::uint64_t h = (occupied ^ (std::uint64_t{remaining} << 40)) * 0x9E3779B97F4A7C15ull;
    recent = &recent_[static_cast<std::size_t>(h >> (64 - kRecentBits))];
    if (recent->occupied == occupied && recent->remaining == remaining)
      return std::min(recent->count, cap);
  }
  const std::uint64_t found = CountPlainChildren(occupied, remaining, cap, budget, depth);
  if (recent != nullptr && budget != 0) *recent = {occupied, found, remaining};
  return found;
}

std::uint64_t LevelSolver::CountPlainChildren(std::uint64_t occupied, std::uint32_t remaining,
                                              std::uint64_t cap, std::uint64_t& budget, int depth) {
  const int cell = std::countr_one(occupied);
  const std::uint64_t* masks = masks_.data();
  const std::uint32_t* starts = bucketStart_.data();
  std::uint64_t total = 0;
  // A kind has pieces left while its highest bit does, since they go from the
  // lowest up; its top bits in ascending order are the kinds in order.
  const std::size_t cellBuckets = Bucket(0, cell);
  // Kinds without a placement on this cell are passed over unread.
  for (std::uint32_t kinds = remaining & kindTops_ & cellKinds_[static_cast<std::size_t>(cell)];
       kinds != 0 && total < cap; kinds &= kinds - 1) {
    const int kind = kindOfBit_[static_cast<std::size_t>(std::countr_zero(kinds))];
    const std::uint32_t rest =
        remaining & ~LowestBit(remaining & kindBits_[static_cast<std::size_t>(kind)]);
    const bool lastLeft = (rest & (rest - 1)) == 0;
    const std::size_t bucket = cellBuckets + static_cast<std::size_t>(kind);
    const std::uint32_t end = starts[bucket + 1];
    for (std::uint32_t i = starts[bucket]; i < end && total < cap; ++i) {
      if ((masks[i] & occupied) != 0) continue;
      const std::uint64_t next = occupied | masks[i];
      if (pruneLoneHoles_ && HasLoneHole(next)) continue;
      path_[static_cast<std::size_t>(depth)] = i;
      if (lastLeft) {
        total = SaturatingAdd(total, LastPieceFits(next, rest, depth + 1));
        continue;
      }
      if (next == full_) continue;  // pieces are left over
      total = SaturatingAdd(total, CountPlainFrom(next, rest, cap, budget, depth + 1));
      if (budget == 0) return 0;
    }
  }
  return std::min(total, cap);
}

void LevelSolver::KeepFirst(int depth) {
  // Without memory the count meets the solutions in search order, so the first
  // it meets is the first solution.
  if (firstKnown_) return;
  firstKnown_ = true;
  firstStack_.assign(path_.begin(), path_.begin() + depth);
}

bool LevelSolver::FirstFrom(std::uint64_t occupied, std::uint32_t remaining,
                            std::vector<std::size_t>& stack) {
  ++nodes_;
  if (occupied == full_) return remaining == 0;
  if (remaining == 0 || (pruneLoneHoles_ && HasLoneHole(occupied))) return false;
  // Positions known to lead nowhere, from this search or an earlier count, are
  // not entered again.
  if (const std::optional<std::uint64_t> known = memo_.Find(occupied, remaining);
      known && *known == 0)
    return false;
  const bool found = !ForEachFit(occupied, remaining, [&](std::uint32_t i, std::uint32_t rest) {
    stack.push_back(i);
    if (FirstFrom(occupied | masks_[i], rest, stack)) return false;
    stack.pop_back();
    return true;
  });
  if (found) return true;
  memo_.Insert(occupied, remaining, 0);
  return false;
}

bool LevelSolver::EnumerateFrom(std::uint64_t occupied, std::uint32_t remaining,
                                std::vector<std::size_t>& stack,
                                const std::function<bool(const Solution&)>& visit,
                                std::uint64_t& visited) {
  ++nodes_;
  if (occupied == full_) {
    if (remaining != 0) return true;
    ++visited;
    return !visit || visit(SolutionOf(stack));
  }
  if (remaining == 0 || (pruneLoneHoles_ && HasLoneHole(occupied))) return true;
  return ForEachFit(occupied, remaining, [&](std::uint32_t i, std::uint32_t rest) {
    stack.push_back(i);
    const bool goOn = EnumerateFrom(occupied | masks_[i], rest, stack, visit, visited);
    stack.pop_back();
    return goOn;
  });
}

Solution LevelSolver::SolutionOf(const std::vector<std::size_t>& stack) const {
  // The search takes a kind's pieces in order, so the n-th placement of a kind
  // in the stack belongs to that kind's n-th piece.
  std::array<int, PackingProblem::kMaxPieces> used{};
  Solution solution;
  solution.reserve(stack.size());
  for (const std::size_t index : stack) {
    const Placed& placed = placed_[index];
    const std::size_t kind = static_cast<std::size_t>(placed.kind);
    const int piece =
        pieceOfBit_[static_cast<std::size_t>(std::countr_zero(kindBits_[kind]) + used[kind]++)];
    const OwnOrientation& own = OrientationsOf(
        static_cast<std::size_t>(piece))[static_cast<std::size_t>(placed.orientation)];
    const int column = columnMajor_ ? placed.corner / rows_ : placed.corner % columns_;
    const int row = columnMajor_ ? placed.corner % rows_ : placed.corner / columns_;
    PiecePlacement placement{piece, own.quarterTurns, own.mirrored, {}};
    placement.tiles.reserve(
        static_cast<std::size_t>(pieceCellCount_[static_cast<std::size_t>(piece)]));
    for (const PieceCell& cell : CellsOf(static_cast<std::size_t>(piece), own))
      placement.tiles.push_back((column + cell.offset.column) * rows_ + row + cell.offset.row);
    solution.push_back(std::move(placement));
  }
  std::sort(solution.begin(), solution.end(),
            [](const auto& a, const auto& b) { return a.piece < b.piece; });
  return solution;
}

void LevelSolver::UseMemoCappedAt(std::uint64_t cap) {
  // Counts kept under another cap may be cut short; only a change of cap empties the memory.
  if (cap == memoCap_) return;
  memo_.Clear();
  memoCap_ = cap;
}

std::optional<Solution> LevelSolver::FirstSolution() {
  nodes_ = 0;
  if (!cellsMatch_) return std::nullopt;
  if (firstKnown_ || firstSettled_) {
    // A count found it already: the positions entered are the ones on its way down.
    nodes_ = firstKnown_ ? firstStack_.size() + 1 : 1;
    if (!firstKnown_) return std::nullopt;
    return SolutionOf(firstStack_);
  }
  std::vector<std::size_t> stack;
  if (!FirstFrom(0, allPieces_, stack)) return std::nullopt;
  return SolutionOf(stack);
}

std::uint64_t LevelSolver::CountSolutions(std::uint64_t cap) {
  nodes_ = 0;
  if (!cellsMatch_ || cap == 0) return 0;
  // Most levels of the game are so tightly held by their animals that hardly a
  // position is reached twice, and keeping them costs more than it saves. A
  // search without memory goes first; only when it runs long is it dropped for
  // the one that keeps every position. The wasted part is bounded by the budget.
  // Run to its end, it also settles the first solution, or that there is none.
  if (memo_.Size() == 0) {
    std::uint64_t budget = kPlainCountBudget;
    recent_.assign(std::size_t{1} << kRecentBits, RecentPosition{});
    std::uint64_t count = 0;
    if (allPieces_ == 0 || (pruneLoneHoles_ && HasLoneHole(0))) {
      ++nodes_;  // the empty board: no pieces, or a tile no piece can reach
    } else if ((allPieces_ & (allPieces_ - 1)) == 0) {
      count = std::min(LastPieceFits(0, allPieces_, 0), cap);
    } else {
      count = CountPlainFrom(0, allPieces_, cap, budget, 0);
    }
    if (budget != 0) {
      firstSettled_ = true;
      return count;
    }
  }
  UseMemoCappedAt(cap);
  return CountFrom(0, allPieces_, cap);
}

std::optional<Solution> LevelSolver::NthSolution(std::uint64_t index) {
  nodes_ = 0;
  if (!cellsMatch_) return std::nullopt;
  UseMemoCappedAt(kNoCap);
  if (index >= CountFrom(0, allPieces_, kNoCap)) return std::nullopt;
  // Walk down the search tree, skipping whole subtrees by their counts.
  std::vector<std::size_t> stack;
  std::uint64_t occupied = 0;
  std::uint32_t remaining = allPieces_;
  while (occupied != full_) {
    const bool descended =
        !ForEachFit(occupied, remaining, [&](std::uint32_t i, std::uint32_t rest) {
          const std::uint64_t below = CountFrom(occupied | masks_[i], rest, kNoCap);
          if (index >= below) {
            index -= below;
            return true;
          }
          stack.push_back(i);
          occupied |= masks_[i];
          remaining = rest;
          return false;
        });
    if (!descended) return std::nullopt;  // counts over 2^64 saturate; past them the walk cannot go
  }
  return SolutionOf(stack);
}

std::uint64_t LevelSolver::EnumerateSolutions(const std::function<bool(const Solution&)>& visit) {
  nodes_ = 0;
  std::uint64_t visited = 0;
  if (!cellsMatch_) return visited;
  std::vector<std::size_t> stack;
  EnumerateFrom(0, allPieces_, stack, visit, visited);
  return visited;
}

}  // namespace game
