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

}  // namespace game
