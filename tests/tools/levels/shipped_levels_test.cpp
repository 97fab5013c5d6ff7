// The sixty shipped levels as a designed whole: written in the record's compact
// form, small enough for the screen and the start slots, growing steadily, in
// search effort too, with a single solution from Master on and every friendly
// animal where, without it, a blocker could land. Also the piece-type table they
// are built from.

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/puzzle/brackenfold_level_data.h"
#include "game/puzzle/piece_type_handler.h"
#include "game/puzzle/start_slots.h"
#include "tools/levels/level_check.h"
#include "tools/levels/level_curve.h"
#include "tools/levels/level_generator.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 60;
constexpr int kPerDifficulty = 12;
// 3 * 12 = 36, so Level36 is the first that must have a single solution.
constexpr int kFirstMasterLevel = 3 * kPerDifficulty;

// Reads and checks the sixty levels once for the whole suite; the tests then only read the shared
// results. Index i in texts_ and in reports_ stands for Level i.
class ShippedLevelsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const fs::path source(BRACKENFOLD_SOURCE_DIR);
    table_ = game::PieceTypeHandler::FromFile(source / "assets" / "puzzle" / "PieceTypes.json");
    // The loop below dereferences table_, so the setup stops here without one.
    ASSERT_TRUE(table_);
    // Static members outlive the suite, so a repeated run in the same process would otherwise
    // append to the old results.
    reports_.clear();
    texts_.clear();
    for (int i = 0; i < kLevels; ++i) {
      const fs::path file = source / "assets" / "StreamingAssets" / "Levels" / "Brackenfold" /
                            ("Level" + std::to_string(i) + ".json");
      std::string error;
      // A file that cannot be read becomes an empty text and is pushed all the same, which keeps
      // each index in step with its level number.
      texts_.push_back(levels::ReadTextFile(file, game::BrackenfoldLevelData::kMaxTextBytes, error)
                           .value_or(""));
      reports_.push_back(levels::CheckLevel(texts_.back(), table_->types));
    }
  }

  static std::shared_ptr<game::PieceTypeHandler> table_;
  static std::vector<std::string> texts_;
  static std::vector<levels::LevelReport> reports_;
};

std::shared_ptr<game::PieceTypeHandler> ShippedLevelsTest::table_;
std::vector<std::string> ShippedLevelsTest::texts_;
std::vector<levels::LevelReport> ShippedLevelsTest::reports_;

TEST_F(ShippedLevelsTest, EveryLevelIsSolvableAndWrittenCompactly) {
  for (int i = 0; i < kLevels; ++i) {
    const levels::LevelReport& report = reports_[static_cast<std::size_t>(i)];
    // Has to hold before report.level is used below.
    ASSERT_EQ(report.verdict, levels::Verdict::Solvable) << "Level" << i << ": " << report.reason;
    // Writing the parsed level again must give the file's text byte for byte, so even an added
    // space or a line break at the end fails.
    EXPECT_EQ(texts_[static_cast<std::size_t>(i)], report.level->ToJson()) << "Level" << i;
    const game::GridSize size = report.level->gridSize;
    // The longer side may be 8 and the shorter 6, whichever way round: 8x6 passes, 7x7 fails on
    // its shorter side.
    EXPECT_LE(std::max(size.x, size.y), 8) << "Level" << i;
    EXPECT_LE(std::min(size.x, size.y), 6) << "Level" << i;  // 6x8 or 8x6 fits the screen
    EXPECT_LE(report.level->pieceTypes.size(), static_cast<std::size_t>(game::kStartSlotCount))
        << "Level" << i;
  }
}

TEST_F(ShippedLevelsTest, BoardsPiecesAndAnimalsNeverShrinkAndMasterOnHasOneSolution) {
  for (int i = 0; i < kLevels; ++i) {
    const game::BrackenfoldLevelData& level = *reports_[static_cast<std::size_t>(i)].level;
    if (i >= kFirstMasterLevel) {
      EXPECT_EQ(reports_[static_cast<std::size_t>(i)].solutions, 1u) << "Level" << i;
    }
    // Level 0 has none before it to compare with, so it gets fixed ranges instead.
    if (i == 0) {
      EXPECT_GE(level.pieceTypes.size(), 2u);
      EXPECT_LE(level.pieceTypes.size(), 3u);
      EXPECT_GE(level.skunkPositions.size(), 1u);
      EXPECT_LE(level.skunkPositions.size(), 2u);
      continue;
    }
    const game::BrackenfoldLevelData& before = *reports_[static_cast<std::size_t>(i - 1)].level;
    // Areas are compared, not sides, so a 3x4 board may follow a 4x3 one. Equal values pass here
    // and in the three checks below.
    EXPECT_GE(level.gridSize.x * level.gridSize.y, before.gridSize.x * before.gridSize.y)
        << "Level" << i;
    EXPECT_GE(level.pieceTypes.size(), before.pieceTypes.size()) << "Level" << i;
    EXPECT_GE(level.skunkPositions.size(), before.skunkPositions.size()) << "Level" << i;
    EXPECT_GE(level.friendlyPositions.size(), before.friendlyPositions.size()) << "Level" << i;
  }
  const game::BrackenfoldLevelData& last = *reports_.back().level;
  EXPECT_EQ(last.gridSize.x * last.gridSize.y, 40);
  EXPECT_EQ(last.pieceTypes.size(), static_cast<std::size_t>(game::kStartSlotCount));
}

// Measured with plain backtracking, each difficulty's mean and median at least
// 1.5 times the one before, and within a difficulty the effort rising from its
// first level to its last, no level below half the one before it. The yardstick
// counts the solutions as the game does.
TEST_F(ShippedLevelsTest, SearchEffortRisesInStepsFromEachDifficultyToTheNext) {
  std::vector<levels::PlainEffort> efforts;
  for (int i = 0; i < kLevels; ++i) {
    const levels::LevelReport& report = reports_[static_cast<std::size_t>(i)];
    const std::optional<levels::PlainEffort> effort =
        levels::MeasureLevel(*report.level, table_->types);
    ASSERT_TRUE(effort) << "Level" << i;
    EXPECT_EQ(effort->solutions, report.solutions) << "Level" << i;
    efforts.push_back(*effort);
  }
  EXPECT_EQ(levels::CurveFaults(efforts), "");
  const std::vector<levels::DifficultyEffort> difficulties = levels::Summarise(efforts);
  ASSERT_EQ(difficulties.size(), 5u);
  for (std::size_t d = 1; d < difficulties.size(); ++d) {
    EXPECT_GE(difficulties[d].meanNodes, 1.5 * difficulties[d - 1].meanNodes) << d;
    EXPECT_GE(difficulties[d].medianNodes, 1.5 * difficulties[d - 1].medianNodes) << d;
  }
}

TEST_F(ShippedLevelsTest, EveryFriendlyAnimalStandsWhereACarelessBlockerWouldLand) {
  for (int i = 0; i < kLevels; ++i)
    EXPECT_TRUE(
        levels::FriendliesAreNeeded(*reports_[static_cast<std::size_t>(i)].level, table_->types))
        << "Level" << i;
}

TEST_F(ShippedLevelsTest, EveryPieceTypeEntryIsUsedAndTheDefaultLevelStaysSolvable) {
  std::set<std::int32_t> used;
  for (const levels::LevelReport& report : reports_)
    used.insert(report.level->pieceTypes.begin(), report.level->pieceTypes.end());
  // Solvable levels name only types that the table has, so equal counts mean that no entry goes
  // unused.
  EXPECT_EQ(used.size(), table_->types.size());

  // Four pieces for a 3x3 board, built here by hand and not read from a file; a change to the
  // piece types can make it unsolvable.
  game::BrackenfoldLevelData defaultLevel;
  defaultLevel.gridSize = {3, 3};
  defaultLevel.pieceTypes = {6, 3, 1, 0};
  defaultLevel.skunkPositions = {1, 5};
  defaultLevel.friendlyPositions = {0};
  EXPECT_EQ(levels::CheckLevel(defaultLevel.ToJson(), table_->types).verdict,
            levels::Verdict::Solvable);
}

}  // namespace
