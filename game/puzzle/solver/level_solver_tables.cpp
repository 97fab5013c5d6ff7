#include <algorithm>
#include <bit>

#include "game/puzzle/solver/level_solver.h"

// The solver's tables, built once per level: each piece's distinct orientations
// (BuildKinds) and every placement of each on the board as a bit mask, sorted by
// the first cell it covers (BuildPlacements). The search over them is in
// level_solver.cpp.

namespace game {
namespace {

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

// Each piece's distinct orientations, as Orientations() lists them, made into
// flat buffers: the table is built for every level, and a vector per
// orientation cost more than all the rest of the build. Then the kind of each
// piece: pieces with the same set of orientations are of one kind.
class LevelSolver::OrientationListing {
 public:
  struct Listed {
    int quarterTurns;
    bool mirrored;
    std::uint32_t firstCell;  // into turned
    std::uint64_t form;       // FormHash of its cells
  };

  explicit OrientationListing(const PackingProblem& problem) : problem_(problem) {
    std::size_t cellTotal = 0;
    for (const PackingPiece& piece : problem.pieces) cellTotal += piece.cells.size();
    turned_.reserve(cellTotal * (problem.allowFlips ? 8 : 4));
    for (std::size_t i = 0; i < problem.pieces.size(); ++i) {
      if (ShareTwin(i)) continue;
      ListOrientations(i);
      ChooseKind(i);
    }
  }

  [[nodiscard]] int KindCount() const { return kindCount_; }
  [[nodiscard]] int KindOf(std::size_t piece) const { return kindOf_[piece]; }
  [[nodiscard]] std::size_t KindFirstPiece(std::size_t piece) const {
    return static_cast<std::size_t>(kindFirstPiece_[static_cast<std::size_t>(kindOf_[piece])]);
  }
  [[nodiscard]] std::uint32_t FirstListed(std::size_t piece) const { return firstListed_[piece]; }
  [[nodiscard]] std::uint32_t EndListed(std::size_t piece) const { return endListed_[piece]; }
  [[nodiscard]] const Listed& At(std::uint32_t o) const { return listed_[o]; }
  // The cells of every orientation, for the solver to keep.
  [[nodiscard]] std::vector<PieceCell> TakeCells() { return std::move(turned_); }

  // The orientation of a piece with the form of listed[o], or its end when it has none.
  [[nodiscard]] std::uint32_t Find(std::size_t piece, std::uint32_t o, std::size_t size) const {
    const PieceCell* cells = turned_.data() + listed_[o].firstCell;
    for (std::uint32_t p = firstListed_[piece]; p < endListed_[piece]; ++p)
      if (listed_[p].form == listed_[o].form &&
          SameForm(cells, turned_.data() + listed_[p].firstCell, size))
        return p;
    return endListed_[piece];
  }

 private:
  // Levels often take one piece type twice: the copy shares the first's list.
  bool ShareTwin(std::size_t i) {
    const std::vector<PieceCell>& cells = problem_.pieces[i].cells;
    std::size_t twin = 0;
    while (twin < i && problem_.pieces[twin].cells != cells) ++twin;
    if (twin == i) return false;
    firstListed_[i] = firstListed_[twin];
    endListed_[i] = endListed_[twin];
    kindOf_[i] = kindOf_[twin];
    return true;
  }

  void ListOrientations(std::size_t i) {
    firstListed_[i] = listedCount_;
    endListed_[i] = listedCount_;
    for (int mirror = 0; mirror < (problem_.allowFlips ? 2 : 1); ++mirror) {
      for (int turns = 0; turns < 4; ++turns) {
        const std::vector<PieceCell>& cells = problem_.pieces[i].cells;
        const auto size = static_cast<std::uint32_t>(cells.size());
        const std::uint32_t first = Turn(cells, mirror == 1, turns);
        listed_[listedCount_] = {turns, mirror == 1, first,
                                 FormHash({turned_.data() + first, size})};
        // The same cells with the same blockers under more turns are listed once.
        if (Find(i, listedCount_, size) != endListed_[i]) {
          turned_.resize(first);
          continue;
        }
        endListed_[i] = ++listedCount_;
      }
    }
  }

  // Appends the cells turned and mirrored, moved so that their lowest column and
  // row are 0; returns where they start.
  std::uint32_t Turn(const std::vector<PieceCell>& cells, bool mirrored, int turns) {
    const auto first = static_cast<std::uint32_t>(turned_.size());
    int minColumn = 0;
    int minRow = 0;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      PieceCell cell = cells[c];
      if (mirrored) cell.offset.column = -cell.offset.column;
      for (int t = 0; t < turns; ++t) cell.offset = {cell.offset.row, -cell.offset.column};
      minColumn = c == 0 ? cell.offset.column : std::min(minColumn, cell.offset.column);
      minRow = c == 0 ? cell.offset.row : std::min(minRow, cell.offset.row);
      turned_.push_back(cell);
    }
    for (std::uint32_t c = first; c < turned_.size(); ++c)
      turned_[c].offset = {turned_[c].offset.column - minColumn, turned_[c].offset.row - minRow};
    return first;
  }

  // A kind is known by the set of its orientations' forms. Both sets hold
  // distinct forms, so same size and every form found means the same set.
  void ChooseKind(std::size_t i) {
    const std::size_t size = problem_.pieces[i].cells.size();
    const std::uint32_t count = endListed_[i] - firstListed_[i];
    kindOf_[i] = -1;
    for (int kind = 0; kind < kindCount_ && kindOf_[i] < 0; ++kind) {
      const auto other = static_cast<std::size_t>(kindFirstPiece_[static_cast<std::size_t>(kind)]);
      if (problem_.pieces[other].cells.size() != size ||
          endListed_[other] - firstListed_[other] != count)
        continue;
      bool same = true;
      for (std::uint32_t o = firstListed_[i]; o < endListed_[i] && same; ++o)
        same = Find(other, o, size) != endListed_[other];
      if (same) kindOf_[i] = kind;
    }
    if (kindOf_[i] < 0) {
      kindFirstPiece_[static_cast<std::size_t>(kindCount_)] = static_cast<int>(i);
      kindOf_[i] = kindCount_++;
    }
  }

  const PackingProblem& problem_;
  std::vector<PieceCell> turned_;  // every piece's orientations, cells in the piece's order
  std::array<Listed, PackingProblem::kMaxPieces * 8> listed_;  // filled as they are found
  std::uint32_t listedCount_ = 0;
  // Each piece's orientations are listed_[firstListed_[piece], endListed_[piece]).
  std::array<std::uint32_t, PackingProblem::kMaxPieces> firstListed_{};
  std::array<std::uint32_t, PackingProblem::kMaxPieces> endListed_{};
  std::array<int, PackingProblem::kMaxPieces> kindOf_{};
  std::array<int, PackingProblem::kMaxPieces> kindFirstPiece_{};  // whose orientations number
                                                                  // the kind's
  int kindCount_ = 0;
};

void LevelSolver::BuildKinds(const PackingProblem& problem) {
  OrientationListing listing(problem);
  kindCount_ = listing.KindCount();
  KeepOwnOrientations(problem, listing);
  NumberPieceBits(problem, listing);
}

// Each piece's own turns and cells for each orientation of its kind, in the
// order the kind's first piece lists them.
void LevelSolver::KeepOwnOrientations(const PackingProblem& problem, OrientationListing& listing) {
  const std::size_t pieceCount = problem.pieces.size();
  pieceOrientations_.clear();
  pieceOrientations_.reserve(pieceCount * (problem.allowFlips ? 8 : 4));
  for (std::size_t i = 0; i < pieceCount; ++i) {
    pieceFirstOrientation_[i] = static_cast<std::uint32_t>(pieceOrientations_.size());
    const std::size_t first = listing.KindFirstPiece(i);
    const std::size_t size = problem.pieces[i].cells.size();
    // The kind's first piece and its copies list the kind's orientations themselves.
    const bool listsTheKind = listing.FirstListed(i) == listing.FirstListed(first);
    for (std::uint32_t o = listing.FirstListed(first); o < listing.EndListed(first); ++o) {
      const OrientationListing::Listed& own =
          listing.At(listsTheKind ? o : listing.Find(i, o, size));
      pieceOrientations_.push_back({own.quarterTurns, own.mirrored, own.firstCell});
    }
  }
  pieceFirstOrientation_[pieceCount] = static_cast<std::uint32_t>(pieceOrientations_.size());
  orientationCells_ = listing.TakeCells();
}

// A bit per piece, the pieces of a kind side by side, and each kind's top bit.
void LevelSolver::NumberPieceBits(const PackingProblem& problem,
                                  const OrientationListing& listing) {
  const std::size_t pieceCount = problem.pieces.size();
  kindBits_.fill(0);
  int bit = 0;
  for (int kind = 0; kind < kindCount_; ++kind) {
    for (std::size_t piece = 0; piece < pieceCount; ++piece) {
      if (listing.KindOf(piece) != kind) continue;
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

// Bits run along the short side, so an orientation laid down at (column, row)
// is its mask at the corner shifted by that tile's bit: one mask per
// orientation, then a shift per placement.
struct LevelSolver::Laid {
  std::uint64_t mask;
  int lowest;
  std::uint64_t shifts;  // the shifts that keep it on the board and obey the animals
};

void LevelSolver::BuildPlacements(const PackingProblem& problem) {
  std::uint64_t skunks = 0;
  std::uint64_t friendlies = 0;
  for (const std::int32_t tile : problem.skunkTiles)
    skunks |= std::uint64_t{1} << BitOf(tile / rows_, tile % rows_);
  for (const std::int32_t tile : problem.friendlyTiles)
    friendlies |= std::uint64_t{1} << BitOf(tile / rows_, tile % rows_);

  cellKinds_.fill(0);
  const std::size_t buckets = static_cast<std::size_t>(kindCount_ * tiles_);
  bucketStart_.assign(buckets + 1, 0);
  std::size_t total = 0;
  KindLaid kindLaid;  // cleared for each kind in use
  for (int kind = 0; kind < kindCount_; ++kind) {
    const auto representative = static_cast<std::size_t>(pieceOfBit_[static_cast<std::size_t>(
        std::countr_zero(kindBits_[static_cast<std::size_t>(kind)]))]);
    const std::span<const OwnOrientation> orientations = OrientationsOf(representative);
    const std::uint32_t kindTop =
        std::uint32_t{1} << (31 - std::countl_zero(kindBits_[static_cast<std::size_t>(kind)]));
    std::array<Laid, 8>& laid = kindLaid[static_cast<std::size_t>(kind)];
    laid.fill({0, 0, 0});
    for (std::size_t o = 0; o < orientations.size(); ++o) {
      laid[o] = Lay(CellsOf(representative, orientations[o]), skunks, friendlies);
      for (std::uint64_t s = laid[o].shifts; s != 0; s &= s - 1) {
        const int cell = laid[o].lowest + std::countr_zero(s);
        ++bucketStart_[Bucket(kind, cell) + 1];
        cellKinds_[static_cast<std::size_t>(cell)] |= kindTop;
        ++total;
      }
    }
  }
  FillBuckets(kindLaid, total);
}

// An orientation's mask at the corner and the shifts it may take.
LevelSolver::Laid LevelSolver::Lay(std::span<const PieceCell> cells, std::uint64_t skunks,
                                   std::uint64_t friendlies) const {
  Laid l{0, 0, 0};
  int width = 0;
  int height = 0;
  for (const PieceCell& cell : cells) {
    width = std::max(width, cell.offset.column + 1);
    height = std::max(height, cell.offset.row + 1);
  }
  // Too wide or too tall for the board: it has no placement, and its corner
  // mask could run past the 64 bits.
  if (width > columns_ || height > rows_) return l;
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
  return l;
}

// Grouped by bucket in one counting pass; within a bucket in orientation
// order, which is the order the searches try them. A bucket's start serves as
// its cursor while it is filled.
void LevelSolver::FillBuckets(const KindLaid& kindLaid, std::size_t total) {
  const std::size_t buckets = bucketStart_.size() - 1;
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

}  // namespace game
