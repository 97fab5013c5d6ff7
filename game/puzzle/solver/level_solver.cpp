#include "game/puzzle/solver/level_solver.h"

#include <algorithm>
#include <bit>

namespace game {
namespace {

std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
  return a > LevelSolver::kNoCap - b ? LevelSolver::kNoCap : a + b;
}

std::uint32_t LowestBit(std::uint32_t bits) { return bits & (~bits + 1u); }

// Equal for orientations that cover the same cells with the same blockers, in
// whatever order they list them: a sum of one mixed word per cell. Equal sums
// are confirmed cell by cell with SameForm.
std::uint64_t FormHash(std::span<const PieceCell> cells) {
  std::uint64_t sum = 0;
  for (const PieceCell& cell : cells) {
    std::uint64_t x = (std::uint64_t{static_cast<std::uint32_t>(cell.offset.column)} << 32) ^
                      (std::uint64_t{static_cast<std::uint32_t>(cell.offset.row)} << 1) ^
                      (cell.blocker ? 1u : 0u);
    x *= 0x9E3779B97F4A7C15ull;
    sum += x ^ (x >> 29);
  }
  return sum;
}

// Both lists hold distinct cells, so every cell of one found in the other, at
// the same size, means the same form.
bool SameForm(const PieceCell* a, const PieceCell* b, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i)
    if (std::find(b, b + size, a[i]) == b + size) return false;
  return true;
}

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

void LevelSolver::BuildKinds(const PackingProblem& problem) {
  // Each piece's distinct orientations, as Orientations() lists them, made into
  // flat buffers: the table is built for every level, and a vector per
  // orientation cost more than all the rest of the build.
  const std::size_t pieceCount = problem.pieces.size();
  std::size_t cellTotal = 0;
  for (const PackingPiece& piece : problem.pieces) cellTotal += piece.cells.size();
  const std::size_t images = problem.allowFlips ? 8 : 4;
  std::vector<PieceCell> turned;  // every piece's orientations, cells in the piece's order
  turned.reserve(cellTotal * images);
  struct Listed {
    int quarterTurns;
    bool mirrored;
    std::uint32_t firstCell;  // into turned
    std::uint64_t form;       // FormHash of its cells
  };
  std::array<Listed, PackingProblem::kMaxPieces * 8> listed;  // filled as orientations are found
  std::uint32_t listedCount = 0;
  // Each piece's orientations are listed[firstListed[piece], endListed[piece]).
  std::array<std::uint32_t, PackingProblem::kMaxPieces> firstListed{};
  std::array<std::uint32_t, PackingProblem::kMaxPieces> endListed{};
  std::array<int, PackingProblem::kMaxPieces> kindOf{};
  std::array<int, PackingProblem::kMaxPieces>
      kindFirstPiece{};  // whose orientations number the kind's
  kindCount_ = 0;
  // The orientation of a piece with the form of listed[o], or its end when it has none.
  auto find = [&](std::size_t piece, std::uint32_t o, std::size_t size) {
    const PieceCell* cells = turned.data() + listed[o].firstCell;
    for (std::uint32_t p = firstListed[piece]; p < endListed[piece]; ++p)
      if (listed[p].form == listed[o].form &&
          SameForm(cells, turned.data() + listed[p].firstCell, size))
        return p;
    return endListed[piece];
  };

  for (std::size_t i = 0; i < pieceCount; ++i) {
    const std::vector<PieceCell>& cells = problem.pieces[i].cells;
    const auto size = static_cast<std::uint32_t>(cells.size());
    // Levels often take one piece type twice: the copy shares the first's list.
    std::size_t twin = 0;
    while (twin < i && problem.pieces[twin].cells != cells) ++twin;
    if (twin < i) {
      firstListed[i] = firstListed[twin];
      endListed[i] = endListed[twin];
      kindOf[i] = kindOf[twin];
      continue;
    }
    firstListed[i] = listedCount;
    endListed[i] = listedCount;
    for (int mirror = 0; mirror < (problem.allowFlips ? 2 : 1); ++mirror) {
      for (int turns = 0; turns < 4; ++turns) {
        const auto first = static_cast<std::uint32_t>(turned.size());
        int minColumn = 0;
        int minRow = 0;
        for (std::size_t c = 0; c < cells.size(); ++c) {
          PieceCell cell = cells[c];
          if (mirror == 1) cell.offset.column = -cell.offset.column;
          for (int t = 0; t < turns; ++t) cell.offset = {cell.offset.row, -cell.offset.column};
          minColumn = c == 0 ? cell.offset.column : std::min(minColumn, cell.offset.column);
          minRow = c == 0 ? cell.offset.row : std::min(minRow, cell.offset.row);
          turned.push_back(cell);
        }
        for (std::uint32_t c = first; c < first + size; ++c)
          turned[c].offset = {turned[c].offset.column - minColumn, turned[c].offset.row - minRow};
        listed[listedCount] = {turns, mirror == 1, first, FormHash({turned.data() + first, size})};
        // The same cells with the same blockers under more turns are listed once.
        if (find(i, listedCount, size) != endListed[i]) {
          turned.resize(first);
          continue;
        }
        endListed[i] = ++listedCount;
      }
    }

    // A kind is known by the set of its orientations' forms. Both sets hold
    // distinct forms, so same size and every form found means the same set.
    const std::uint32_t count = endListed[i] - firstListed[i];
    kindOf[i] = -1;
    for (int kind = 0; kind < kindCount_ && kindOf[i] < 0; ++kind) {
      const auto other = static_cast<std::size_t>(kindFirstPiece[static_cast<std::size_t>(kind)]);
      if (problem.pieces[other].cells.size() != cells.size() ||
          endListed[other] - firstListed[other] != count)
        continue;
      bool same = true;
      for (std::uint32_t o = firstListed[i]; o < endListed[i] && same; ++o)
        same = find(other, o, size) != endListed[other];
      if (same) kindOf[i] = kind;
    }
    if (kindOf[i] < 0) {
      kindFirstPiece[static_cast<std::size_t>(kindCount_)] = static_cast<int>(i);
      kindOf[i] = kindCount_++;
    }
  }

  // Each piece's own turns and cells for each orientation of its kind, in the
  // order the kind's first piece lists them.
  pieceOrientations_.clear();
  pieceOrientations_.reserve(pieceCount * images);
  for (std::size_t i = 0; i < pieceCount; ++i) {
    pieceFirstOrientation_[i] = static_cast<std::uint32_t>(pieceOrientations_.size());
    const auto first =
        static_cast<std::size_t>(kindFirstPiece[static_cast<std::size_t>(kindOf[i])]);
    const std::uint32_t size = static_cast<std::uint32_t>(problem.pieces[i].cells.size());
    // The kind's first piece and its copies list the kind's orientations themselves.
    const bool listsTheKind = firstListed[i] == firstListed[first];
    for (std::uint32_t o = firstListed[first]; o < endListed[first]; ++o) {
      const Listed& own = listed[listsTheKind ? o : find(i, o, size)];
      pieceOrientations_.push_back({own.quarterTurns, own.mirrored, own.firstCell});
    }
  }
  pieceFirstOrientation_[pieceCount] = static_cast<std::uint32_t>(pieceOrientations_.size());
  orientationCells_ = std::move(turned);

  kindBits_.fill(0);
  int bit = 0;
  for (int kind = 0; kind < kindCount_; ++kind) {
    for (std::size_t piece = 0; piece < pieceCount; ++piece) {
      if (kindOf[piece] != kind) continue;
      kindOfBit_[static_cast<std::size_t>(bit)] = kind;
      pieceOfBit_[static_cast<std::size_t>(bit)] = static_cast<int>(piece);
      kindBits_[static_cast<std::size_t>(kind)] |= std::uint32_t{1} << bit++;
    }
  }
  allPieces_ = bit == 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << bit) - 1;
  kindTops_ = 0;
  for (int kind = 0; kind < kindCount_; ++kind)
    kindTops_ |=
        std::uint32_t{1} << (31 - std::countl_zero(kindBits_[static_cast<std::size_t>(kind)]));
  for (std::size_t i = 0; i < pieceCount; ++i)
    pieceCellCount_[i] = static_cast<int>(problem.pieces[i].cells.size());
}

void LevelSolver::BuildPlacements(const PackingProblem& problem) {
  std::uint64_t skunks = 0;
  std::uint64_t friendlies = 0;
  for (const std::int32_t tile : problem.skunkTiles)
    skunks |= std::uint64_t{1} << BitOf(tile / rows_, tile % rows_);
  for (const std::int32_t tile : problem.friendlyTiles)
    friendlies |= std::uint64_t{1} << BitOf(tile / rows_, tile % rows_);

  // Bits run along the short side, so an orientation laid down at (column, row)
  // is its mask at the corner shifted by that tile's bit: one mask per
  // orientation, then a shift per placement.
  struct Laid {
    std::uint64_t mask;
    int lowest;
    std::uint64_t shifts;  // the shifts that keep it on the board and obey the animals
  };
  cellKinds_.fill(0);
  const std::size_t buckets = static_cast<std::size_t>(kindCount_ * tiles_);
  bucketStart_.assign(buckets + 1, 0);
  std::size_t total = 0;
  std::array<std::array<Laid, 8>, PackingProblem::kMaxPieces>
      kindLaid;  // cleared for each kind in use
  for (int kind = 0; kind < kindCount_; ++kind) {
    const auto representative = static_cast<std::size_t>(pieceOfBit_[static_cast<std::size_t>(
        std::countr_zero(kindBits_[static_cast<std::size_t>(kind)]))]);
    const std::span<const OwnOrientation> orientations = OrientationsOf(representative);
    const std::uint32_t kindTop =
        std::uint32_t{1} << (31 - std::countl_zero(kindBits_[static_cast<std::size_t>(kind)]));
    std::array<Laid, 8>& laid = kindLaid[static_cast<std::size_t>(kind)];
    laid.fill({0, 0, 0});
    for (std::size_t o = 0; o < orientations.size(); ++o) {
      Laid& l = laid[o];
      int width = 0;
      int height = 0;
      const std::span<const PieceCell> cells = CellsOf(representative, orientations[o]);
      for (const PieceCell& cell : cells) {
        width = std::max(width, cell.offset.column + 1);
        height = std::max(height, cell.offset.row + 1);
      }
      // Too wide or too tall for the board: it has no placement, and its corner
      // mask could run past the 64 bits.
      if (width > columns_ || height > rows_) continue;
      // The animal rules concern one placement alone, so they are settled here,
      // once, instead of at every step of the search: a shift is broken when it
      // puts a plain cell on a skunk or a blocker on a friendly animal.
      std::uint64_t broken = 0;
      for (const PieceCell& cell : cells) {
        const int bit = BitOf(cell.offset.column, cell.offset.row);
        l.mask |= std::uint64_t{1} << bit;
        broken |= (cell.blocker ? friendlies : skunks) >> bit;
      }
      l.lowest = std::countr_zero(l.mask);
      // The corners that keep it on the board: the first bits of the first lines
      // along the short side, which is at most 8 tiles long.
      const int along = columnMajor_ ? height : width;
      const int across = columnMajor_ ? width : height;
      const std::uint64_t line = (std::uint64_t{1} << (lineLength_ - along + 1)) - 1;
      std::uint64_t onBoard = 0;
      for (int k = 0; k + across <= tiles_ / lineLength_; ++k) onBoard |= line << (k * lineLength_);
      l.shifts = onBoard & ~broken;
      for (std::uint64_t s = l.shifts; s != 0; s &= s - 1) {
        const int cell = l.lowest + std::countr_zero(s);
        ++bucketStart_[Bucket(kind, cell) + 1];
        cellKinds_[static_cast<std::size_t>(cell)] |= kindTop;
        ++total;
      }
    }
  }
  // Grouped by bucket in one counting pass; within a bucket in orientation
  // order, which is the order the searches try them. A bucket's start serves as
  // its cursor while it is filled.
  for (std::size_t i = 1; i <= buckets; ++i) bucketStart_[i] += bucketStart_[i - 1];
  masks_.resize(total);
  placed_.resize(total);
  for (int kind = 0; kind < kindCount_; ++kind) {
    const std::array<Laid, 8>& all = kindLaid[static_cast<std::size_t>(kind)];
    for (std::size_t o = 0; o < all.size(); ++o) {
      for (std::uint64_t s = all[o].shifts; s != 0; s &= s - 1) {
        const int shift = std::countr_zero(s);
        const std::uint32_t at = bucketStart_[Bucket(kind, all[o].lowest + shift)]++;
        masks_[at] = all[o].mask << shift;
        placed_[at] = {kind, static_cast<int>(o), shift};
      }
    }
  }
  // Each start ran on to the next bucket's start while it was filled.
  std::copy_backward(bucketStart_.begin(), bucketStart_.end() - 1, bucketStart_.end());
  bucketStart_[0] = 0;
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
