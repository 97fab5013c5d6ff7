#include "tools/levels/level_generator.h"

#include <algorithm>

#include "game/puzzle/piece_shapes.h"
#include "game/puzzle/solver/level_solver.h"
#include "game/puzzle/solver/packing_problem.h"
#include "game/puzzle/start_slots.h"
#include "tools/levels/level_curve.h"
#include "tools/levels/split_mix.h"

namespace levels {
namespace {

using game::BrackenfoldLevelData;
using game::PieceType;

// The largest board side a level may have and still fit the screen.
constexpr int kMaxBoardSide = 8;

struct Mix {
  int quintuples = 0;
  int triples = 0;
  int doubles = 0;
};

// Entries grouped by cell count: five, three and two cells.
struct EntryGroups {
  std::vector<std::int32_t> five;
  std::vector<std::int32_t> three;
  std::vector<std::int32_t> two;
};

EntryGroups GroupEntries(const LevelTarget& target, std::span<const PieceType> table) {
  EntryGroups groups;
  for (const std::int32_t entry : target.entries) {
    const std::size_t cells = game::PieceCells(table[static_cast<std::size_t>(entry)].type).size();
    (cells == 5 ? groups.five : cells == 3 ? groups.three : groups.two).push_back(entry);
  }
  return groups;
}

// Every count of five-, three- and two-cell pieces that makes the target's number
// of pieces and covers its board.
std::vector<Mix> Mixes(const LevelTarget& target, const EntryGroups& groups) {
  const int tiles = target.board.x * target.board.y;
  std::vector<Mix> mixes;
  for (int q = 0; q <= target.pieces; ++q) {
    for (int t = 0; q + t <= target.pieces; ++t) {
      const int d = target.pieces - q - t;
      if (5 * q + 3 * t + 2 * d != tiles) continue;
      if ((q > 0 && groups.five.empty()) || (t > 0 && groups.three.empty()) ||
          (d > 0 && groups.two.empty()))
        continue;
      mixes.push_back({q, t, d});
    }
  }
  return mixes;
}

struct Counted {
  std::uint64_t solutions = 0;
  std::uint64_t nodes = 0;
};

// Capped, since the generator mostly asks whether one level has fewer solutions
// than another.
Counted Count(const BrackenfoldLevelData& level, std::span<const PieceType> table,
              std::uint64_t cap = game::LevelSolver::kNoCap) {
  game::LevelError error;
  const std::optional<game::PackingProblem> problem =
      game::PackingProblem::FromLevel(level, table, error);
  if (!problem) return {};
  std::string fault;
  std::optional<game::LevelSolver> solver = game::LevelSolver::Create(*problem, fault);
  if (!solver) return {};
  const std::uint64_t solutions = solver->CountSolutions(cap);
  return {solutions, solver->Nodes()};
}

// Every friendly animal cuts a solution: without it, the level would have more
// than it has.
bool FriendliesNeeded(const BrackenfoldLevelData& level, std::span<const PieceType> table,
                      std::uint64_t solutions) {
  for (std::size_t i = 0; i < level.friendlyPositions.size(); ++i) {
    BrackenfoldLevelData without = level;
    without.friendlyPositions.erase(without.friendlyPositions.begin() +
                                    static_cast<std::ptrdiff_t>(i));
    if (Count(without, table, solutions + 1).solutions <= solutions) return false;
  }
  return true;
}

template <typename T>
void Shuffle(std::vector<T>& items, SplitMix& random) {
  for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[random.Index(i)]);
}

enum class Prefer { Fewest, Most };

// Of the tiles, the one where a new skunk or friendly animal leaves the fewest
// (or the most) solutions while every friendly animal stays needed, ties drawn
// at random. With Fewest, only tiles that leave fewer than below count.
std::optional<std::int32_t> BestTile(BrackenfoldLevelData level, bool skunk,
                                     const std::vector<std::int32_t>& tiles,
                                     std::span<const PieceType> table, Prefer prefer,
                                     std::uint64_t below, SplitMix& random,
                                     std::uint64_t& solutions) {
  std::vector<std::int32_t>& animals = skunk ? level.skunkPositions : level.friendlyPositions;
  animals.push_back(0);
  std::vector<std::int32_t> best;
  std::uint64_t bestCount = prefer == Prefer::Fewest ? below : 0;
  for (const std::int32_t tile : tiles) {
    animals.back() = tile;
    std::uint64_t count = 0;
    if (prefer == Prefer::Fewest) {
      count = Count(level, table, bestCount + 1).solutions;
      if (count > bestCount || (count == bestCount && best.empty())) continue;
    } else {
      count = Count(level, table).solutions;
      if (count < bestCount || count == 0) continue;
    }
    if (!FriendliesNeeded(level, table, count)) continue;
    if (count != bestCount) best.clear();
    bestCount = count;
    best.push_back(tile);
  }
  if (best.empty()) return std::nullopt;
  solutions = bestCount;
  return best[random.Index(best.size())];
}

std::vector<std::int32_t> Without(const std::vector<std::int32_t>& tiles,
                                  std::span<const std::int32_t> taken) {
  std::vector<std::int32_t> rest;
  for (const std::int32_t tile : tiles)
    if (std::find(taken.begin(), taken.end(), tile) == taken.end()) rest.push_back(tile);
  return rest;
}

int Blockers(const PieceType& type) {
  int blockers = 0;
  for (const game::PieceCell& cell : game::PieceOf(type).cells) blockers += cell.blocker;
  return blockers;
}

int BlockerCount(const BrackenfoldLevelData& level, std::span<const PieceType> table) {
  int blockers = 0;
  for (const std::int32_t entry : level.pieceTypes)
    blockers += Blockers(table[static_cast<std::size_t>(entry)]);
  return blockers;
}

std::optional<GeneratedLevel> Attempt(const LevelTarget& target, std::span<const PieceType> table,
                                      std::uint64_t seed) {
  SplitMix random(seed);
  const EntryGroups groups = GroupEntries(target, table);
  const std::vector<Mix> mixes = Mixes(target, groups);
  const Mix mix = mixes[random.Index(mixes.size())];

  BrackenfoldLevelData level;
  level.gridSize = target.board;
  auto pick = [&](const std::vector<std::int32_t>& group, int count) {
    for (int i = 0; i < count; ++i) level.pieceTypes.push_back(group[random.Index(group.size())]);
  };
  pick(groups.five, mix.quintuples);
  pick(groups.three, mix.triples);
  pick(groups.two, mix.doubles);
  // Every skunk needs a blocker, and a friendly animal is only needed where some
  // other solution has a blocker to spare: so the pieces carry more blockers than
  // there are skunks. Pieces are swapped for ones of their size with more
  // blockers until they do.
  const int wanted = target.skunks + (target.friendlies + 1) / 2;
  while (BlockerCount(level, table) < wanted) {
    std::vector<std::pair<std::size_t, std::int32_t>> swaps;
    for (std::size_t i = 0; i < level.pieceTypes.size(); ++i) {
      const PieceType& current = table[static_cast<std::size_t>(level.pieceTypes[i])];
      const std::size_t cells = game::PieceCells(current.type).size();
      const std::vector<std::int32_t>& group = cells == 5   ? groups.five
                                               : cells == 3 ? groups.three
                                                            : groups.two;
      for (const std::int32_t entry : group)
        if (Blockers(table[static_cast<std::size_t>(entry)]) > Blockers(current))
          swaps.emplace_back(i, entry);
    }
    if (swaps.empty()) return std::nullopt;
    const auto [piece, entry] = swaps[random.Index(swaps.size())];
    level.pieceTypes[piece] = entry;
  }
  Shuffle(level.pieceTypes, random);

  // One tiling, drawn evenly from all of them, stays a solution throughout: the
  // skunks go under its blocker cells and the friendly animals under its plain ones.
  game::LevelError levelError;
  const std::optional<game::PackingProblem> problem =
      game::PackingProblem::FromLevel(level, table, levelError);
  if (!problem) return std::nullopt;
  std::string fault;
  std::optional<game::LevelSolver> solver = game::LevelSolver::Create(*problem, fault);
  if (!solver) return std::nullopt;
  std::uint64_t solutions = solver->CountSolutions();
  if (solutions == 0) return std::nullopt;
  const std::optional<game::Solution> tiling = solver->NthSolution(random.Below(solutions));
  std::vector<std::int32_t> blockerTiles;
  std::vector<std::int32_t> plainTiles;
  for (const game::PiecePlacement& placement : *tiling) {
    const game::PackingPiece& piece = problem->pieces[static_cast<std::size_t>(placement.piece)];
    for (std::size_t c = 0; c < placement.tiles.size(); ++c)
      (piece.cells[c].blocker ? blockerTiles : plainTiles).push_back(placement.tiles[c]);
  }

  // Skunks go where they cut the fewest solutions: where nearly every way of
  // laying the pieces has a blocker anyway, they show the child a start. The
  // friendly animals then do the cutting, each where a careless blocker lands,
  // until the solutions are down to the target. On small boards with few animals
  // that leaves too many solutions, and skunks that cut the most go first instead.
  const BrackenfoldLevelData bare = level;
  const std::uint64_t bareSolutions = solutions;
  bool met = false;
  for (const Prefer skunkPreference : {Prefer::Most, Prefer::Fewest}) {
    level = bare;
    solutions = bareSolutions;
    met = true;
    for (int i = 0; i < target.skunks && met; ++i) {
      const std::optional<std::int32_t> tile =
          BestTile(level, true, Without(blockerTiles, level.skunkPositions), table, skunkPreference,
                   solutions + 1, random, solutions);
      if (tile) level.skunkPositions.push_back(*tile);
      met = tile.has_value();
    }
    for (int i = 0; i < target.friendlies && met; ++i) {
      const std::optional<std::int32_t> tile =
          BestTile(level, false, Without(plainTiles, level.friendlyPositions), table,
                   Prefer::Fewest, solutions, random, solutions);
      if (tile) level.friendlyPositions.push_back(*tile);
      met = tile.has_value();
    }
    if (met && solutions <= target.maxSolutions) break;
    met = false;
  }
  if (!met) return std::nullopt;

  const Counted counted = Count(level, table);
  std::sort(level.skunkPositions.begin(), level.skunkPositions.end());
  std::sort(level.friendlyPositions.begin(), level.friendlyPositions.end());
  return GeneratedLevel{level, counted.solutions, counted.nodes, seed};
}

// Within the target's band of plain backtracking's nodes.
bool TakesTheEffort(const BrackenfoldLevelData& level, const LevelTarget& target,
                    std::span<const PieceType> table) {
  const std::uint64_t nodes = MeasureLevel(level, table)->nodes;
  return nodes >= target.leastNodes && nodes <= target.mostNodes;
}

}  // namespace

std::string TargetFault(const LevelTarget& target, std::span<const PieceType> table) {
  const int columns = target.board.x;
  const int rows = target.board.y;
  if (columns < 1 || rows < 1 || columns > kMaxBoardSide || rows > kMaxBoardSide)
    return "a board of " + std::to_string(columns) + "x" + std::to_string(rows) +
           "; each side must be 1 to " + std::to_string(kMaxBoardSide);
  if (target.pieces < 1 || target.pieces > game::kStartSlotCount)
    return std::to_string(target.pieces) + " pieces; a level has 1 to " +
           std::to_string(game::kStartSlotCount);
  if (target.skunks < 0 || target.friendlies < 0 ||
      target.skunks + target.friendlies > columns * rows)
    return std::to_string(target.skunks) + " skunks and " + std::to_string(target.friendlies) +
           " friendly animals do not fit on " + std::to_string(columns * rows) + " tiles";
  if (target.maxSolutions < 1) return "at most 0 solutions is no level";
  if (target.leastNodes > target.mostNodes) return "the least nodes are above the most";
  if (target.entries.empty()) return "no piece-type entries to choose from";
  for (const std::int32_t entry : target.entries)
    if (entry < 0 || static_cast<std::size_t>(entry) >= table.size())
      return "piece type " + std::to_string(entry) + " is not in the table of " +
             std::to_string(table.size());
  if (Mixes(target, GroupEntries(target, table)).empty())
    return "no " + std::to_string(target.pieces) + " pieces of the chosen types cover " +
           std::to_string(columns * rows) + " tiles";
  return {};
}

std::optional<GeneratedLevel> GenerateLevel(const LevelTarget& target,
                                            std::span<const PieceType> table, std::uint64_t seed,
                                            int attempts, std::string& error) {
  error = TargetFault(target, table);
  if (!error.empty()) return std::nullopt;
  for (int i = 0; i < attempts; ++i) {
    std::optional<GeneratedLevel> level =
        Attempt(target, table, seed + static_cast<std::uint64_t>(i));
    if (level && TakesTheEffort(level->level, target, table)) return level;
  }
  error = "no level met the target in " + std::to_string(attempts) + " attempts";
  return std::nullopt;
}

bool FriendliesAreNeeded(const BrackenfoldLevelData& level, std::span<const PieceType> table) {
  return FriendliesNeeded(level, table, Count(level, table).solutions);
}

}  // namespace levels
