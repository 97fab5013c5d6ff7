// The level solver: known answers, the memoised count against plain enumeration,
// the animal rules, and that its placements are moves the game can make.

#include "game/puzzle/solver/level_solver.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/math.h"

#include "game/puzzle/piece_type_handler.h"

namespace {

using game::CellOffset;
using game::LevelSolver;
using game::PackingPiece;
using game::PackingProblem;
using game::PieceCell;
using game::PieceType;
using game::PieceTypes;
using game::Solution;

// Blockers are indices into the cells in the order given here, so each must be below the number of
// cells. That order also matters later: placements list their tiles cell by cell in the same
// order.
PackingPiece Shape(std::initializer_list<CellOffset> cells,
                   std::initializer_list<int> blockers = {}) {
  PackingPiece piece;
  for (const CellOffset c : cells) piece.cells.push_back({c, false});
  for (const int b : blockers) piece.cells[static_cast<std::size_t>(b)].blocker = true;
  return piece;
}

// Goes through game::PieceOf instead of Shape, so these tests use the game's own cell layout and
// its own handling of blocked-cell indices.
PackingPiece Of(PieceTypes type, std::vector<std::int32_t> blocked = {}) {
  return game::PieceOf(PieceType{type, std::move(blocked)});
}

// Meant for problems that Create accepts. Those it should refuse are passed to Create directly, as
// in RefusesProblemsItCannotHold.
LevelSolver Solver(const PackingProblem& problem) {
  std::string error;
  std::optional<LevelSolver> solver = LevelSolver::Create(problem, error);
  EXPECT_TRUE(solver) << error;
  return std::move(*solver);
}

// Where a piece's cells land when the game turns it about world up by the given
// number of quarter turns, relative to its first cell, in tile steps.
std::vector<CellOffset> TurnedByTheEngine(const PackingPiece& piece, int quarterTurns) {
  const engine::Quaternion turn = engine::Quaternion::AngleAxis(
      90.0f * static_cast<float>(quarterTurns), engine::Vector3::Up());
  std::vector<CellOffset> cells;
  for (const PieceCell& cell : piece.cells) {
    // Columns run along x and rows along z, so a turn about the up axis keeps a flat piece flat
    // and y can be ignored.
    const engine::Vector3 at = turn * engine::Vector3{static_cast<float>(cell.offset.column), 0.0f,
                                                      static_cast<float>(cell.offset.row)};
    // The turn works in floats, so a coordinate may come out as 0.9999999 instead of 1. A plain
    // cast would cut that to 0; rounding gives the whole tile step.
    cells.push_back({static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.z))});
  }
  // A copy, because the loop's first pass sets cells.front() to {0, 0}. With a reference, the
  // remaining cells would then have nothing subtracted from them.
  const CellOffset first = cells.front();
  for (CellOffset& c : cells) c = {c.column - first.column, c.row - first.row};
  return cells;
}

// A solution is a set of moves the game can make and that wins: each piece lies
// as its cells turned by its quarter turns, wholly on the board, every tile once,
// skunks under blockers and friendly animals under plain cells.
void ExpectWinning(const PackingProblem& problem, const Solution& solution) {
  ASSERT_EQ(solution.size(), problem.pieces.size());
  std::vector<int> cover(static_cast<std::size_t>(problem.TileCount()), 0);
  std::vector<bool> blocked(cover.size(), false);
  for (std::size_t i = 0; i < solution.size(); ++i) {
    const game::PiecePlacement& placement = solution[i];
    // A solution is in piece order: entry i places piece i, even when other pieces look the same.
    // TouchPlayer::Play depends on this order too.
    ASSERT_EQ(placement.piece, static_cast<int>(i));
    const PackingPiece& piece = problem.pieces[i];
    ASSERT_EQ(placement.tiles.size(), piece.cells.size());
    // The expected cells come from turns alone, so a mirrored placement could not be compared with
    // them.
    ASSERT_FALSE(placement.mirrored);
    const std::vector<CellOffset> expected = TurnedByTheEngine(piece, placement.quarterTurns);
    // Tiles are numbered down each column: tile = column * rows + row. With 3 rows, tile 5 is
    // column 1, row 2.
    const int firstColumn = placement.tiles.front() / problem.rows;
    const int firstRow = placement.tiles.front() % problem.rows;
    for (std::size_t c = 0; c < piece.cells.size(); ++c) {
      const int tile = placement.tiles[c];
      ASSERT_TRUE(tile >= 0 && tile < problem.TileCount());
      // Column and row are compared apart, because neighbouring numbers need not be neighbouring
      // tiles: with 3 rows, tile 2 ends column 0 and tile 3 starts column 1.
      EXPECT_EQ((CellOffset{tile / problem.rows - firstColumn, tile % problem.rows - firstRow}),
                expected[c]);
      ++cover[static_cast<std::size_t>(tile)];
      if (piece.cells[c].blocker) blocked[static_cast<std::size_t>(tile)] = true;
    }
  }
  // A count of 0 is a hole and 2 or more an overlap. Since every tile was range checked above, all
  // ones means the pieces fill the board exactly.
  for (const int count : cover) EXPECT_EQ(count, 1);
  for (const int tile : problem.skunkTiles)
    EXPECT_TRUE(blocked[static_cast<std::size_t>(tile)]) << "skunk " << tile;
  for (const int tile : problem.friendlyTiles)
    EXPECT_FALSE(blocked[static_cast<std::size_t>(tile)]) << "friend " << tile;
}

// Returning true from the callback asks for the next solution. The list keeps the solver's own
// search order, which the tests of NthSolution and FirstSolution rely on.
std::vector<Solution> AllSolutions(LevelSolver& solver) {
  std::vector<Solution> all;
  solver.EnumerateSolutions([&all](const Solution& s) {
    all.push_back(s);
    return true;
  });
  return all;
}

// Twelve pieces of five cells fill the 60 tiles exactly. Flips are allowed because the known count
// treats a piece and its mirror image as one; the game's own boards below leave them off.
PackingProblem Pentominoes() {
  PackingProblem problem;
  problem.columns = 10;
  problem.rows = 6;
  problem.allowFlips = true;
  problem.pieces = {
      Shape({{1, 0}, {2, 0}, {0, 1}, {1, 1}, {1, 2}}),  // F
      Shape({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}),  // I
      Shape({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}}),  // L
      Shape({{0, 0}, {0, 1}, {1, 1}, {1, 2}, {1, 3}}),  // N
      Shape({{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}),  // P
      Shape({{0, 0}, {1, 0}, {2, 0}, {1, 1}, {1, 2}}),  // T
      Shape({{0, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}),  // U
      Shape({{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}),  // V
      Shape({{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}}),  // W
      Shape({{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}}),  // X
      Shape({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 1}}),  // Y
      Shape({{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 2}}),  // Z
  };
  return problem;
}

TEST(LevelSolverTest, TwelvePentominoesTileSixByTenIn2339WaysUpToSymmetry) {
  const PackingProblem problem = Pentominoes();
  LevelSolver solver = Solver(problem);
  // The solver does not remove symmetric tilings, so it counts each of the 2339 with its four
  // images: 4 * 2339 = 9356.
  EXPECT_EQ(solver.CountSolutions(), 9356u);

  // Every tiling, each brought to the least of its four images under the board's
  // mirrorings, as one piece letter per tile.
  std::set<std::string> distinct;
  const std::uint64_t enumerated = solver.EnumerateSolutions([&](const Solution& solution) {
    // One character per tile, 'A' for piece 0 up to 'L' for piece 11. The dot marks a tile not yet
    // covered and is looked for below.
    std::string labels(60, '.');
    for (const auto& placement : solution)
      for (const int tile : placement.tiles)
        labels[static_cast<std::size_t>(tile)] = static_cast<char>('A' + placement.piece);
    std::string least = labels;
    // Bit 0 of image mirrors the columns and bit 1 the rows, so 3 does both, which is a half turn.
    // Image 0 is the tiling itself, already held in least.
    for (int image = 1; image < 4; ++image) {
      std::string mirrored(60, '.');
      for (int column = 0; column < 10; ++column)
        for (int row = 0; row < 6; ++row) {
          const int c = (image & 1) ? 9 - column : column;
          const int r = (image & 2) ? 5 - row : row;
          // Tile numbers use 6 rows per column. For image 3, the label of tile 0 (column 0, row 0)
          // goes to 9 * 6 + 5 = 59, the opposite corner.
          mirrored[static_cast<std::size_t>(c * 6 + r)] =
              labels[static_cast<std::size_t>(column * 6 + row)];
        }
      least = std::min(least, mirrored);
    }
    EXPECT_EQ(std::count(labels.begin(), labels.end(), '.'), 0);
    distinct.insert(least);
    return true;
  });
  EXPECT_EQ(enumerated, 9356u);
  // Together with the 9356 above, this shows that the tilings fall into groups of four images,
  // with none missing and none counted twice.
  EXPECT_EQ(distinct.size(), 2339u);
}

TEST(LevelSolverTest, DominoesTileTheFullEightByEightBoard) {
  // 64 tiles and 32 pieces: every bit of both masks in use.
  PackingProblem problem;
  problem.columns = 8;
  problem.rows = 8;
  problem.pieces.assign(32, Of(PieceTypes::Double));
  LevelSolver solver = Solver(problem);
  // The known number of domino tilings of a chessboard. The 32 equal pieces are not told apart;
  // otherwise each tiling would count 32! times.
  EXPECT_EQ(solver.CountSolutions(), 12988816u);
  // Asked of the solver that has just counted everything, so the full total it found must not leak
  // into a capped answer.
  EXPECT_EQ(solver.CountSolutions(1000), 1000u);
}

// Small boards of the game's kind, some with animals.
std::vector<PackingProblem> SmallBoards() {
  std::vector<PackingProblem> boards;
  // Piece sizes must add up to columns * rows, or the board has no tiling and the tests that need
  // a solution fail. The 6 by 4 board, for example, holds 4 * 5 + 2 * 2 = 24 cells.
  auto add = [&](int columns, int rows, std::vector<PackingPiece> pieces,
                 std::vector<int> skunks = {}, std::vector<int> friendlies = {}) {
    PackingProblem p;
    p.columns = columns;
    p.rows = rows;
    p.pieces = std::move(pieces);
    p.skunkTiles = std::move(skunks);
    p.friendlyTiles = std::move(friendlies);
    boards.push_back(std::move(p));
  };
  const PackingPiece d = Of(PieceTypes::Double), db = Of(PieceTypes::Double, {0});
  const PackingPiece t = Of(PieceTypes::Triple), tb = Of(PieceTypes::Triple, {1});
  const PackingPiece q = Of(PieceTypes::Quintuple, {0}), m = Of(PieceTypes::QuintupleMirrored, {4});
  add(3, 3, {db, tb, d, Of(PieceTypes::Double, {1})}, {1, 5}, {0});  // the default level
  add(4, 4, {q, m, t, tb});
  add(4, 4, {q, m, t, tb}, {3}, {12});
  // This board and the next use the same pieces with columns and rows swapped, so a mix-up of the
  // two in the tile numbering shows. The repeated pieces also test that equal ones are not counted
  // twice.
  add(3, 6, {t, t, t, tb, tb, tb});
  add(6, 3, {t, t, t, tb, tb, tb}, {4}, {});
  add(5, 4, {q, m, t, tb, d, db}, {3}, {});
  // With 4 rows, skunk tile 20 is column 5, row 0, and friendly tile 9 is column 2, row 1.
  add(6, 4, {q, q, m, m, d, db}, {2, 20}, {9});
  return boards;
}

// Enumeration visits every solution one by one and serves as the reference. The memoised count
// must reach the same number, and NthSolution must find each solution at the same index.
TEST(LevelSolverTest, MemoisedCountEqualsPlainEnumerationAndWalksTheSameOrder) {
  const std::vector<PackingProblem> boards = SmallBoards();
  for (std::size_t b = 0; b < boards.size(); ++b) {
    const PackingProblem& problem = boards[b];
    SCOPED_TRACE("board " + std::to_string(b));
    LevelSolver solver = Solver(problem);
    const std::vector<Solution> all = AllSolutions(solver);
    // Must stop here when empty, as all.front() is read at the end of the loop body.
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(solver.CountSolutions(), all.size());
    // A board with a single solution gives 1, not the cap of 2.
    EXPECT_EQ(solver.CountSolutions(2), std::min<std::size_t>(2, all.size()));
    for (std::size_t i = 0; i < all.size(); ++i) {
      ExpectWinning(problem, all[i]);
      EXPECT_EQ(solver.NthSolution(i), all[i]) << "solution " << i;
    }
    // Indices start at 0, so the number of solutions is the first index past the end and gives an
    // empty result.
    EXPECT_FALSE(solver.NthSolution(all.size()));
    EXPECT_EQ(solver.FirstSolution(), all.front());
    EXPECT_GT(solver.Nodes(), 0u);
  }
}

// A count keeps the first solution it meets for the hint that follows; cut short
// by its cap or not, that must be the one a search on its own finds.
TEST(LevelSolverTest, FirstSolutionAfterACountIsTheSearchsFirst) {
  for (const PackingProblem& problem : SmallBoards()) {
    // A fresh solver that has counted nothing, so its answer comes from the search alone.
    const std::optional<Solution> alone = Solver(problem).FirstSolution();
    ASSERT_TRUE(alone);
    for (const std::uint64_t cap : {std::uint64_t{1}, std::uint64_t{2}, LevelSolver::kNoCap}) {
      // New for each cap: a solver reused from the previous cap could answer from the solution it
      // already kept.
      LevelSolver solver = Solver(problem);
      EXPECT_GE(solver.CountSolutions(cap), 1u);
      EXPECT_EQ(solver.FirstSolution(), alone) << "cap " << cap;
      EXPECT_GT(solver.Nodes(), 0u);
    }
  }
}

TEST(LevelSolverTest, AnimalRulesKeepExactlyTheTilingsThatObeyThem) {
  // Each animal alone on each tile of a 3x3 board keeps those tilings of the bare
  // board with a blocker (skunk) or a plain cell (friendly animal) on that tile.
  PackingProblem bare;
  bare.columns = 3;
  bare.rows = 3;
  // The sizes 2 + 3 + 2 + 2 fill the nine tiles. Three pieces have one blocked cell and one has
  // none, so a tile can lie under a blocker in some tilings and a plain cell in others.
  bare.pieces = {Of(PieceTypes::Double, {1}), Of(PieceTypes::Triple, {1}),
                 Of(PieceTypes::Double, {0}), Of(PieceTypes::Double)};
  LevelSolver bareSolver = Solver(bare);
  const std::vector<Solution> tilings = AllSolutions(bareSolver);
  ASSERT_GT(tilings.size(), 1u);
  for (int tile = 0; tile < 9; ++tile) {
    std::size_t withBlocker = 0;
    for (const Solution& s : tilings) {
      for (const auto& placement : s) {
        // The position of the tile within placement.tiles is also the index of the cell lying on
        // it, which tells whether that cell is a blocker. A tiling covers the tile once, so it
        // adds at most 1.
        const auto at = std::find(placement.tiles.begin(), placement.tiles.end(), tile);
        if (at != placement.tiles.end() &&
            bare.pieces[static_cast<std::size_t>(placement.piece)]
                .cells[static_cast<std::size_t>(at - placement.tiles.begin())]
                .blocker)
          ++withBlocker;
      }
    }
    PackingProblem skunk = bare;
    skunk.skunkTiles = {tile};
    PackingProblem friendly = bare;
    friendly.friendlyTiles = {tile};
    // The two rules split the bare tilings: each has either a blocker or a plain cell on the tile,
    // so both counts add up to tilings.size().
    EXPECT_EQ(Solver(skunk).CountSolutions(), withBlocker) << "skunk on " << tile;
    EXPECT_EQ(Solver(friendly).CountSolutions(), tilings.size() - withBlocker)
        << "friend on " << tile;
  }
}

// The same board and animals as the first of SmallBoards, but built by FromLevel from level data
// and the piece table on disk, so the whole path from level file values to a winning solution is
// covered.
TEST(LevelSolverTest, SolvesTheDefaultLevelWithTheShippedTable) {
  auto table = game::PieceTypeHandler::FromFile(game::PieceTypeHandler::DefaultPath());
  ASSERT_TRUE(table);
  game::BrackenfoldLevelData level;
  level.gridSize = {3, 3};
  // These are indices into table->types, not piece sizes, so the test depends on the order of
  // entries in the shipped table.
  level.pieceTypes = {6, 3, 1, 0};
  level.skunkPositions = {1, 5};
  level.friendlyPositions = {0};
  game::LevelError error;
  std::optional<PackingProblem> problem = PackingProblem::FromLevel(level, table->types, error);
  ASSERT_TRUE(problem) << error.reason;
  LevelSolver solver = Solver(*problem);
  std::optional<Solution> first = solver.FirstSolution();
  ASSERT_TRUE(first);
  ExpectWinning(*problem, *first);
}

TEST(LevelSolverTest, PiecesThatLookAlikeAreInterchangeable) {
  // A domino blocked on its first cell is the other one turned half round.
  PackingProblem column;
  column.columns = 1;
  column.rows = 4;
  column.pieces = {Of(PieceTypes::Double, {0}), Of(PieceTypes::Double, {1})};
  // Two halves with two ways each give 2 * 2 = 4. Telling the pieces apart would give 8, as
  // swapping them leaves the same picture.
  EXPECT_EQ(Solver(column).CountSolutions(), 4u);  // each half of the column: blocker up or down
  PackingProblem square;
  square.columns = 2;
  square.rows = 2;
  square.pieces = {Of(PieceTypes::Double), Of(PieceTypes::Double)};
  // Both dominoes upright or both lying: 2 pictures, where labelled pieces would give 4.
  EXPECT_EQ(Solver(square).CountSolutions(), 2u);
  // Interchangeable in the count, the two pieces still need quarter turns that fit their own cell
  // order. ExpectWinning turns each piece by its own cells and would catch a swap.
  ExpectWinning(column, *Solver(column).FirstSolution());
}

TEST(LevelSolverTest, QuarterTurnsAreTheGamesTurns) {
  for (const PieceTypes type :
       {PieceTypes::Triple, PieceTypes::Quintuple, PieceTypes::QuintupleMirrored}) {
    const PackingPiece piece = Of(type);
    const std::vector<game::PieceOrientation> orientations = game::Orientations(piece, false);
    // Four different results without flips means that none of these shapes looks the same after a
    // quarter or half turn.
    ASSERT_EQ(orientations.size(), 4u);
    for (const game::PieceOrientation& o : orientations) {
      std::vector<CellOffset> relative;
      // Taken relative to the first cell, as TurnedByTheEngine does, so that where an orientation
      // places its origin does not matter. The order of the cells must match as well.
      for (const PieceCell& c : o.cells)
        relative.push_back({c.offset.column - o.cells.front().offset.column,
                            c.offset.row - o.cells.front().offset.row});
      EXPECT_EQ(relative, TurnedByTheEngine(piece, o.quarterTurns))
          << static_cast<int>(type) << " turn " << o.quarterTurns;
    }
  }
  // A plain domino looks the same after a half turn, leaving 2 of 4 turns. A blocker on one end
  // makes all 4 differ, and flips double the quintuple's 4 to 8.
  EXPECT_EQ(game::Orientations(Of(PieceTypes::Double), false).size(), 2u);
  EXPECT_EQ(game::Orientations(Of(PieceTypes::Double, {0}), false).size(), 4u);
  EXPECT_EQ(game::Orientations(Of(PieceTypes::Quintuple), true).size(), 8u);
}

TEST(LevelSolverTest, PiecesThatCannotFillTheBoardHaveNoSolution) {
  PackingProblem problem;
  problem.columns = 3;
  problem.rows = 3;
  // 5 + 2 = 7 cells leave two of nine tiles bare. Such a problem is accepted and has zero
  // solutions; it is not an error.
  problem.pieces = {Of(PieceTypes::Quintuple), Of(PieceTypes::Double)};
  LevelSolver solver = Solver(problem);
  EXPECT_EQ(solver.CountSolutions(), 0u);
  EXPECT_FALSE(solver.FirstSolution());
  // Now 5 + 2 + 3 = 10 cells, one more than the board has tiles. The changed problem gets a new
  // solver.
  problem.pieces.push_back(Of(PieceTypes::Triple));
  EXPECT_EQ(Solver(problem).CountSolutions(), 0u);
}

TEST(LevelSolverTest, RefusesProblemsItCannotHold) {
  auto make = [](int columns, int rows, std::vector<int> skunks, std::vector<int> friendlies,
                 PackingPiece piece) {
    PackingProblem p;
    p.columns = columns;
    p.rows = rows;
    p.pieces = {std::move(piece)};
    p.skunkTiles = std::move(skunks);
    p.friendlyTiles = std::move(friendlies);
    return p;
  };
  const PackingPiece d = Of(PieceTypes::Double);
  // In order: no columns, 72 tiles and 65 tiles where 64 is the limit, a skunk past the last tile
  // 8, a negative tile, a tile with both animals, a skunk listed twice, a piece with two cells in
  // one place, and a piece without cells.
  const PackingProblem cases[] = {
      make(0, 3, {}, {}, d),
      make(9, 8, {}, {}, d),
      make(65, 1, {}, {}, d),
      make(3, 3, {9}, {}, d),
      make(3, 3, {}, {-1}, d),
      make(3, 3, {4}, {4}, d),
      make(3, 3, {2, 2}, {}, d),
      make(3, 3, {}, {}, Shape({{0, 0}, {0, 0}})),
      make(3, 3, {}, {}, PackingPiece{}),
  };
  for (const PackingProblem& p : cases) {
    std::string error;
    EXPECT_FALSE(LevelSolver::Create(p, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(PackingProblemTest, FromLevelNamesWhatTheGameWouldPlayDifferently) {
  const std::vector<PieceType> table = {{PieceTypes::Double, {}}, {PieceTypes::Triple, {1, 7, -2}}};
  struct Case {
    game::BrackenfoldLevelData level;
    std::optional<game::LevelFault> fault;
  };
  // The first row passes although its 2 + 3 cells exceed 3 tiles: FromLevel does not ask whether a
  // level can be solved. The others have no rows, type 2 in a table of two, type -1, an animal on
  // tile 3 of 0 to 2, two animals on one tile, and nine pieces.
  const std::vector<Case> cases = {
      {{{3, 1}, {0, 1}, {}, {}}, std::nullopt},
      {{{3, 0}, {0}, {}, {}}, game::LevelFault::Malformed},
      {{{3, 1}, {0, 2}, {}, {}}, game::LevelFault::Malformed},
      {{{3, 1}, {-1}, {}, {}}, game::LevelFault::Malformed},
      {{{3, 1}, {0}, {3}, {}}, game::LevelFault::Malformed},
      {{{3, 1}, {0}, {1}, {1}}, game::LevelFault::Malformed},
      {{{3, 3}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, {}, {}}, game::LevelFault::TooManyPieces},
  };
  for (const Case& c : cases) {
    game::LevelError error;
    const std::optional<PackingProblem> problem = PackingProblem::FromLevel(c.level, table, error);
    SCOPED_TRACE(c.level.ToJson());
    if (!c.fault) {
      ASSERT_TRUE(problem) << error.reason;
      continue;
    }
    EXPECT_FALSE(problem);
    EXPECT_EQ(error.fault, *c.fault);
    EXPECT_FALSE(error.reason.empty());
  }
  // Blocked-cell indices outside the piece are skipped, as the game skips them.
  EXPECT_EQ(game::PieceOf(table[1]).cells.size(), 3u);
  PackingProblem one;
  one.pieces = {game::PieceOf(table[1])};
  // Of the indices 1, 7 and -2, just 1 lies within the three cells.
  EXPECT_EQ(one.BlockerCount(), 1);
}

}  // namespace
