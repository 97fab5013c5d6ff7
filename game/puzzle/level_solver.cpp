/*
 * Finds, counts and lists the ways to cover a board exactly with a set of pieces, keeping the
 * board as a 64-bit mask. Create groups equal pieces into kinds and lists their legal placements
 * in buckets by kind and lowest covered bit. Each search then takes the lowest empty cell and
 * tries only the placements that start there, so a solution is met in one order only. The public
 * calls share a memory of positions, which makes later calls cheaper but ties its counts to one
 * cap. Solutions are turned back into piece numbers and tile ids at the end.
 */
#include "game/puzzle/level_solver.h"

#include <algorithm>
#include <bit>

namespace game {
namespace {

std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
  // Testing against kNoCap - b avoids forming a sum that would wrap: with b 5, an a above kNoCap -
  // 5 gives kNoCap.
  return a > LevelSolver::kNoCap - b ? LevelSolver::kNoCap : a + b;
}

// Adding one to the complement negates the number, so only the lowest set bit survives: binary
// 1100 gives 0100, and 0 gives 0.
std::uint32_t LowestBit(std::uint32_t bits) { return bits & (~bits + 1u); }

// Form i belongs to orientation i, and BuildKinds relies on this to get from a form back to its
// orientation.
std::vector<std::vector<PieceCell>> CanonicalForms(const std::vector<PieceOrientation>& orientations) {
  std::vector<std::vector<PieceCell>> forms;
  forms.reserve(orientations.size());
  for (const PieceOrientation& orientation : orientations) forms.push_back(CanonicalCells(orientation));
  return forms;
}

}  // namespace

// On a fault the caller gets no solver and the reason in error; on success error is empty.
// BuildKinds has to run before BuildPlacements, which reads the kinds and orientations it makes.
std::optional<LevelSolver> LevelSolver::Create(const PackingProblem& problem, std::string& error) {
  error = problem.Fault();
  if (!error.empty()) return std::nullopt;
  LevelSolver solver;
  solver.columns_ = problem.columns;
  solver.rows_ = problem.rows;
  solver.tiles_ = problem.TileCount();
  // Bits run along the shorter side first. A board of 5 columns and 3 rows is numbered column by
  // column, with lines of 3 bits.
  solver.columnMajor_ = problem.rows <= problem.columns;
  // Shifting a 64-bit value by 64 is undefined, so a full board of 64 tiles needs its own case.
  solver.full_ = solver.tiles_ == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << solver.tiles_) - 1;
  // An exact cover needs as many cells as tiles; when they differ, the public calls answer without
  // searching.
  solver.cellsMatch_ = problem.CellCount() == solver.tiles_;
  solver.lineLength_ = solver.columnMajor_ ? problem.rows : problem.columns;
  for (int bit = 0; bit < solver.tiles_; ++bit) {
    // With lines of 3 bits the starts are bits 0, 3, 6 and so on, and the ends are bits 2, 5, 8
    // and so on.
    if (bit % solver.lineLength_ == 0) solver.lineStarts_ |= std::uint64_t{1} << bit;
    if (bit % solver.lineLength_ == solver.lineLength_ - 1) solver.lineEnds_ |= std::uint64_t{1} << bit;
  }
  // One piece of a single cell is enough to switch the test off, since it could fill a lone hole.
  solver.pruneLoneHoles_ = std::all_of(problem.pieces.begin(), problem.pieces.end(),
                                       [](const PackingPiece& piece) { return piece.cells.size() > 1; });
  solver.BuildKinds(problem);
  solver.BuildPlacements(problem);
  return solver;
}

// Bit numbers are not tile ids: ids always count column by column. On 3 columns and 5 rows, column
// 2, row 1 is bit 1 * 3 + 2 = 5 but tile 2 * 5 + 1 = 11.
int LevelSolver::BitOf(int column, int row) const {
  return columnMajor_ ? column * rows_ + row : row * columns_ + column;
}

bool LevelSolver::HasLoneHole(std::uint64_t occupied) const {
  // An empty tile walled in on all four sides can take no piece of two or more
  // cells. Checking the whole board costs a dozen word operations and ends such
  // dead ends long before the lowest-cell rule reaches the hole.
  const std::uint64_t empty = ~occupied & full_;
  // Each shift lays a neighbour's bit over the tile itself. The line masks stop a step of one from
  // crossing into the next line: with lines of 3, bits 2 and 3 are not neighbours. Bits shifted
  // off the board vanish in the final test against empty.
  const std::uint64_t neighboured = ((empty >> 1) & ~lineEnds_) | ((empty << 1) & ~lineStarts_) |
                                    (empty >> lineLength_) | (empty << lineLength_);
  return (empty & ~neighboured) != 0;
}

void LevelSolver::BuildKinds(const PackingProblem& problem) {
  // A kind is known by the set of its orientations' cells; its orientations are
  // numbered as its first piece lists them.
  std::vector<std::vector<std::vector<PieceCell>>> kindSets;
  std::vector<std::vector<std::vector<PieceCell>>> kindForms;
  std::vector<int> kindOf;
  for (const PackingPiece& piece : problem.pieces) {
    std::vector<PieceOrientation> orientations = Orientations(piece, problem.allowFlips);
    std::vector<std::vector<PieceCell>> forms = CanonicalForms(orientations);
    std::vector<std::vector<PieceCell>> set = forms;
    // Sorting makes the comparison independent of the order in which a piece lists its
    // orientations, while kindForms keeps the first piece's order for numbering.
    std::sort(set.begin(), set.end());
    auto found = std::find(kindSets.begin(), kindSets.end(), set);
    if (found == kindSets.end()) {
      kindSets.push_back(std::move(set));
      kindForms.push_back(forms);
      found = kindSets.end() - 1;
    }
    const auto kind = static_cast<std::size_t>(found - kindSets.begin());
    kindOf.push_back(static_cast<int>(kind));

    // This piece's own turns and cell order for each orientation of its kind.
    std::vector<PieceOrientation> own;
    own.reserve(kindForms[kind].size());
    // Reordered so that orientation number o means the same shape for each piece of the kind; the
    // placements store only that number. The search for a form cannot miss, as equal sets hold the
    // same forms.
    for (const std::vector<PieceCell>& form : kindForms[kind])
      own.push_back(std::move(orientations[static_cast<std::size_t>(std::find(forms.begin(), forms.end(), form) - forms.begin())]));
    pieceOrientations_.push_back(std::move(own));
  }

  kindCount_ = static_cast<int>(kindSets.size());
  kindBits_.assign(static_cast<std::size_t>(kindCount_), 0);
  kindPieces_.assign(static_cast<std::size_t>(kindCount_), {});
  int bit = 0;
  for (int kind = 0; kind < kindCount_; ++kind) {
    // Bits are handed out kind by kind, in piece order within a kind. If pieces 0 and 2 are alike
    // and piece 1 differs, the first kind gets bits 0 and 1 and the second gets bit 2, so the
    // masks are binary 011 and 100.
    for (std::size_t piece = 0; piece < kindOf.size(); ++piece) {
      if (kindOf[piece] != kind) continue;
      kindBits_[static_cast<std::size_t>(kind)] |= std::uint32_t{1} << bit++;
      kindPieces_[static_cast<std::size_t>(kind)].push_back(static_cast<int>(piece));
    }
  }
  // The mask has 32 bits, and a shift by 32 is undefined, so 32 pieces are a case apart.
  allPieces_ = bit == 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << bit) - 1;
  for (int kind = 0; kind < kindCount_; ++kind)
    for (int b = 0; b < 32; ++b)
      if ((kindBits_[static_cast<std::size_t>(kind)] >> b) & 1u) kindOfBit_[static_cast<std::size_t>(b)] = kind;
}

void LevelSolver::BuildPlacements(const PackingProblem& problem) {
  std::uint64_t skunks = 0;
  std::uint64_t friendlies = 0;
  // Tile ids count down each column, so with 3 rows tile 7 is column 2, row 1. BitOf then turns
  // that into the solver's own numbering.
  for (const std::int32_t tile : problem.skunkTiles) skunks |= std::uint64_t{1} << BitOf(tile / rows_, tile % rows_);
  for (const std::int32_t tile : problem.friendlyTiles)
    friendlies |= std::uint64_t{1} << BitOf(tile / rows_, tile % rows_);

  struct Candidate {
    std::size_t bucket;
    std::uint64_t mask;
    Placed placed;
  };
  std::vector<Candidate> candidates;
  candidates.reserve(static_cast<std::size_t>(kindCount_ * tiles_ * 4));
  for (int kind = 0; kind < kindCount_; ++kind) {
    // One piece stands for its kind, because the others cover the same cells in each orientation.
    const int representative = kindPieces_[static_cast<std::size_t>(kind)].front();
    const auto& orientations = pieceOrientations_[static_cast<std::size_t>(representative)];
    for (std::size_t o = 0; o < orientations.size(); ++o) {
      const std::vector<PieceCell>& cells = orientations[o].cells;
      int width = 0;
      int height = 0;
      for (const PieceCell& cell : cells) {
        width = std::max(width, cell.offset.column + 1);
        height = std::max(height, cell.offset.row + 1);
      }
      // The limits keep the whole shape on the board: a width of 2 on 5 columns allows columns 0
      // to 3.
      for (int column = 0; column + width <= columns_; ++column) {
        for (int row = 0; row + height <= rows_; ++row) {
          std::uint64_t mask = 0;
          std::uint64_t blockers = 0;
          for (const PieceCell& cell : cells) {
            const std::uint64_t bit = std::uint64_t{1} << BitOf(column + cell.offset.column, row + cell.offset.row);
            mask |= bit;
            if (cell.blocker) blockers |= bit;
          }
          // The animal rules concern one placement alone, so they are settled
          // here, once, instead of at every step of the search.
          if ((mask & ~blockers & skunks) != 0 || (blockers & friendlies) != 0) continue;
          // The bucket joins the kind and the lowest bit covered: kind 1 on 15 tiles with lowest
          // bit 4 goes to 19. No placement in a bucket covers a bit below that one, which the
          // searches depend on.
          candidates.push_back({static_cast<std::size_t>(kind * tiles_ + std::countr_zero(mask)), mask,
                                {kind, static_cast<int>(o), column, row}});
        }
      }
    }
  }
  // Grouped by bucket in one counting pass; within a bucket they keep the order
  // they were made in, which is the order the searches try them.
  bucketStart_.assign(static_cast<std::size_t>(kindCount_ * tiles_ + 1), 0);
  // Counting one place further on lets the running sum give the starts: bucket sizes 2, 0 and 3
  // become 0, 2, 2, 5. Bucket b then spans from start b to start b + 1, and an empty bucket has
  // equal ends.
  for (const Candidate& c : candidates) ++bucketStart_[c.bucket + 1];
  for (std::size_t i = 1; i < bucketStart_.size(); ++i) bucketStart_[i] += bucketStart_[i - 1];
  std::vector<std::uint32_t> next(bucketStart_.begin(), bucketStart_.end() - 1);
  masks_.resize(candidates.size());
  placed_.resize(candidates.size());
  for (const Candidate& c : candidates) {
    masks_[next[c.bucket]] = c.mask;
    // Only the second write moves the cursor, so a mask and its placement share one index.
    placed_[next[c.bucket]++] = c.placed;
  }
}

// Returns the number of ways to finish the position, cut off at cap. A result equal to cap means
// at least that many.
std::uint64_t LevelSolver::CountFrom(std::uint64_t occupied, std::uint32_t remaining, std::uint64_t cap) {
  ++nodes_;
  if (occupied == full_) return remaining == 0 ? 1 : 0;
  if (remaining == 0 || (pruneLoneHoles_ && HasLoneHole(occupied))) return 0;
  // The run of ones from the bottom ends at the lowest empty cell, which some piece must cover.
  // The board is not full here, so the cell lies on it.
  const int cell = std::countr_one(occupied);
  const std::uint64_t* masks = masks_.data();
  const std::uint32_t* starts = bucketStart_.data();
  // Clearing the lowest bit leaves zero only when a single piece remains.
  if ((remaining & (remaining - 1)) == 0) {
    // The last piece must fill what is left exactly; no position is worth keeping.
    const std::size_t bucket = static_cast<std::size_t>(kindOfBit_[std::countr_zero(remaining)] * tiles_ + cell);
    const std::uint64_t empty = full_ & ~occupied;
    std::uint64_t fits = 0;
    for (std::uint32_t i = starts[bucket]; i < starts[bucket + 1]; ++i) fits += masks[i] == empty ? 1 : 0;
    return std::min(fits, cap);
  }
  // Equal pieces are taken in a fixed order, so paths that use the same kinds on the same tiles
  // meet in one entry.
  if (const std::optional<std::uint64_t> known = memo_.Find(occupied, remaining)) return *known;
  std::uint64_t total = 0;
  const int kinds = kindCount_;
  const int tiles = tiles_;
  for (int kind = 0; kind < kinds && total < cap; ++kind) {
    const std::uint32_t available = remaining & kindBits_[static_cast<std::size_t>(kind)];
    if (available == 0) continue;
    // Only the first free piece of a kind is tried. Trying its twins as well would count the same
    // cover again for each swap.
    const std::uint32_t rest = remaining & ~LowestBit(available);
    const std::size_t bucket = static_cast<std::size_t>(kind * tiles + cell);
    for (std::uint32_t i = starts[bucket]; i < starts[bucket + 1] && total < cap; ++i) {
      if ((masks[i] & occupied) != 0) continue;
      total = SaturatingAdd(total, CountFrom(occupied | masks[i], rest, cap));
    }
  }
  // With cap 2, branches worth 1 and 2 add up to 3 and are stored as 2. Cutting the branches short
  // in this way does not change the capped result.
  total = std::min(total, cap);
  memo_.Insert(occupied, remaining, total);
  return total;
}

// On success the stack holds the placement indices of the solution, in the order they were laid;
// on failure it is as it was on entry.
bool LevelSolver::FirstFrom(std::uint64_t occupied, std::uint32_t remaining, std::vector<std::size_t>& stack) {
  ++nodes_;
  if (occupied == full_) return remaining == 0;
  if (remaining == 0 || (pruneLoneHoles_ && HasLoneHole(occupied))) return false;
  // Positions known to lead nowhere, from this search or an earlier count, are
  // not entered again.
  if (const std::optional<std::uint64_t> known = memo_.Find(occupied, remaining); known && *known == 0) return false;
  const int cell = std::countr_one(occupied);
  for (int kind = 0; kind < kindCount_; ++kind) {
    const std::uint32_t available = remaining & kindBits_[static_cast<std::size_t>(kind)];
    if (available == 0) continue;
    const std::uint32_t rest = remaining & ~LowestBit(available);
    const std::size_t bucket = static_cast<std::size_t>(kind * tiles_ + cell);
    for (std::uint32_t i = bucketStart_[bucket]; i < bucketStart_[bucket + 1]; ++i) {
      if ((masks_[i] & occupied) != 0) continue;
      stack.push_back(i);
      if (FirstFrom(occupied | masks_[i], rest, stack)) return true;
      stack.pop_back();
    }
  }
  // A zero holds under whatever cap the memory is using, so FirstSolution can share the memory
  // without setting a cap.
  memo_.Insert(occupied, remaining, 0);
  return false;
}

// Returns false only when visit asks to stop, and that passes up through all levels; a dead end
// returns true so that the search goes on. It does not consult the memory, as a count cannot
// supply the solutions themselves.
bool LevelSolver::EnumerateFrom(std::uint64_t occupied, std::uint32_t remaining, std::vector<std::size_t>& stack,
                                const std::function<bool(const Solution&)>& visit, std::uint64_t& visited) {
  ++nodes_;
  if (occupied == full_) {
    if (remaining != 0) return true;
    // Counted before visit is called, so the solution on which it stops is included. With no visit
    // function the search only counts.
    ++visited;
    return !visit || visit(SolutionOf(stack));
  }
  if (remaining == 0 || (pruneLoneHoles_ && HasLoneHole(occupied))) return true;
  const int cell = std::countr_one(occupied);
  for (int kind = 0; kind < kindCount_; ++kind) {
    const std::uint32_t available = remaining & kindBits_[static_cast<std::size_t>(kind)];
    if (available == 0) continue;
    const std::uint32_t rest = remaining & ~LowestBit(available);
    const std::size_t bucket = static_cast<std::size_t>(kind * tiles_ + cell);
    for (std::uint32_t i = bucketStart_[bucket]; i < bucketStart_[bucket + 1]; ++i) {
      if ((masks_[i] & occupied) != 0) continue;
      stack.push_back(i);
      const bool goOn = EnumerateFrom(occupied | masks_[i], rest, stack, visit, visited);
      stack.pop_back();
      if (!goOn) return false;
    }
  }
  return true;
}

Solution LevelSolver::SolutionOf(const std::vector<std::size_t>& stack) const {
  // The search takes a kind's pieces in order, so the n-th placement of a kind
  // in the stack belongs to that kind's n-th piece.
  std::vector<std::size_t> used(static_cast<std::size_t>(kindCount_), 0);
  Solution solution;
  for (const std::size_t index : stack) {
    const Placed& placed = placed_[index];
    const std::size_t kind = static_cast<std::size_t>(placed.kind);
    const int piece = kindPieces_[kind][used[kind]++];
    // Equal pieces may differ in turns and cell order, so these come from the piece itself and not
    // from the kind's first piece.
    const PieceOrientation& own =
        pieceOrientations_[static_cast<std::size_t>(piece)][static_cast<std::size_t>(placed.orientation)];
    PiecePlacement placement{piece, own.quarterTurns, own.mirrored, {}};
    for (const PieceCell& cell : own.cells)
      placement.tiles.push_back((placed.column + cell.offset.column) * rows_ + placed.row + cell.offset.row);
    solution.push_back(std::move(placement));
  }
  // The stack is in the order of the cells filled, while callers get the placements by piece
  // number.
  std::sort(solution.begin(), solution.end(), [](const auto& a, const auto& b) { return a.piece < b.piece; });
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
  std::vector<std::size_t> stack;
  if (!FirstFrom(0, allPieces_, stack)) return std::nullopt;
  return SolutionOf(stack);
}

std::uint64_t LevelSolver::CountSolutions(std::uint64_t cap) {
  nodes_ = 0;
  // A cap of 0 is answered here, because the search would return 1 for a finished board whatever
  // the cap.
  if (!cellsMatch_ || cap == 0) return 0;
  UseMemoCappedAt(cap);
  return CountFrom(0, allPieces_, cap);
}

// The index counts from 0 in the order EnumerateSolutions visits, so index 0 is what FirstSolution
// finds. It needs full counts, so a capped count made before it costs the memory its contents.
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
    const int cell = std::countr_one(occupied);
    bool descended = false;
    for (int kind = 0; kind < kindCount_ && !descended; ++kind) {
      const std::uint32_t available = remaining & kindBits_[static_cast<std::size_t>(kind)];
      if (available == 0) continue;
      const std::uint32_t rest = remaining & ~LowestBit(available);
      const std::size_t bucket = static_cast<std::size_t>(kind * tiles_ + cell);
      for (std::uint32_t i = bucketStart_[bucket]; i < bucketStart_[bucket + 1]; ++i) {
        if ((masks_[i] & occupied) != 0) continue;
        const std::uint64_t below = CountFrom(occupied | masks_[i], rest, kNoCap);
        // With index 5 and branches worth 3 and 4, the first is skipped, leaving index 2, and the
        // second is entered. A branch worth 0 is never entered.
        if (index >= below) {
          index -= below;
          continue;
        }
        stack.push_back(i);
        occupied |= masks_[i];
        remaining = rest;
        descended = true;
        break;
      }
    }
    if (!descended) return std::nullopt;  // counts over 2^64 saturate; past them the walk cannot go
  }
  return SolutionOf(stack);
}

// Returns how many solutions were visited, which is fewer than all of them if visit returned false
// before the last.
std::uint64_t LevelSolver::EnumerateSolutions(const std::function<bool(const Solution&)>& visit) {
  nodes_ = 0;
  std::uint64_t visited = 0;
  if (!cellsMatch_) return visited;
  std::vector<std::size_t> stack;
  EnumerateFrom(0, allPieces_, stack, visit, visited);
  return visited;
}

}  // namespace game
