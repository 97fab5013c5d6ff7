// The board, the spawners, the level store and the asset sets at their edges.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <cstdlib>
#include <fstream>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/platform/paths.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "game/content/brackenfold_asset_handler.h"
#include "game/puzzle/actor_handler.h"
#include "game/puzzle/grid_actor.h"
#include "game/puzzle/grid_handler.h"
#include "game/puzzle/grid_piece_part.h"
#include "game/puzzle/grid_tile.h"
#include "game/puzzle/idle_behaviour.h"
#include "game/puzzle/piece_handler.h"
#include "game/state/game_manager.h"
#include "tests/game/puzzle/puzzle_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using game::BrackenfoldLevelData;
using testing_support::LogCapture;
using testing_support::PuzzleFixture;

class PuzzlePartsTest : public PuzzleFixture {};

TEST_F(PuzzlePartsTest, TilesAreNumberedColumnByColumnAndTheGridLinesSpanTheBoard) {
  OpenPuzzle({BrackenfoldLevelData{{2, 3}, {}, {}, {}}});
  const game::GridHandler& grid = *Controller().gridHandler;
  ASSERT_EQ(grid.gridTiles.size(), 6u);
  // Ids 0, 1, 2 run along z in the first column; 3, 4, 5 in the second.
  EXPECT_LT(Tile(0).GetTransform().Position().z, Tile(1).GetTransform().Position().z);
  EXPECT_FLOAT_EQ(Tile(0).GetTransform().Position().x, Tile(2).GetTransform().Position().x);
  EXPECT_NEAR(Tile(3).GetTransform().Position().x - Tile(0).GetTransform().Position().x, 1.75f, 1e-5f);
  EXPECT_EQ(Tile(4).Owner().Name(), "4");
  const engine::GameObject& lines = *grid.grid;
  EXPECT_EQ(lines.GetTransform().LocalScale(), (engine::Vector3{3.5f, 1.0f, 5.25f}));
  const engine::Vector4 size = lines.GetComponent<engine::MeshRenderer>()->DrawnMaterial()->GetVector("_GridSize");
  EXPECT_EQ(size.x, 2.0f);
  EXPECT_EQ(size.y, 3.0f);
}

TEST_F(PuzzlePartsTest, AZeroSizedBoardWarnsOnceAndBuildsNothing) {
  LogCapture log;
  OpenPuzzle({BrackenfoldLevelData{{0, 0}, {0}, {}, {}}});
  EXPECT_TRUE(Controller().gridHandler->gridTiles.empty());
  EXPECT_FALSE(Controller().gridHandler->grid);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(Controller().isReady);
}

TEST_F(PuzzlePartsTest, PiecesFillTheirOwnSlotsAndSkipBadEntries) {
  const auto table = game::PieceTypeHandler::FromFile(game::PieceTypeHandler::DefaultPath());
  const int pastTheEnd = static_cast<int>(table->types.size());
  LogCapture log;
  OpenPuzzle({BrackenfoldLevelData{{3, 3}, {0, pastTheEnd, 2, 0, 0, 0, 0, 0, 0, 0}, {}, {}}});
  const auto& pieces = Controller().pieceHandler->gridPieces;
  ASSERT_EQ(pieces.size(), 7u) << "eight slots, one of them left empty";
  EXPECT_EQ(pieces[0]->pieceID, 0);
  EXPECT_EQ(pieces[1]->pieceID, 2) << "the next piece keeps its own slot";
  EXPECT_TRUE(log.Contains("Invalid PieceType (Out of Range)."));
  const auto& slots = Controller().pieceHandler->defaultPieceTransforms;
  EXPECT_EQ(pieces[1]->Owner().Parent(), slots[2].Get());
  EXPECT_EQ(slots[1]->ChildCount(), 0u);
}

TEST_F(PuzzlePartsTest, OneAnimalPerTileAndSkunksComeFirst) {
  OpenPuzzle({BrackenfoldLevelData{{3, 3}, {0}, {4, 4, 7, 99}, {7, 2}}});
  const auto& actors = *Controller().actorHandler;
  ASSERT_EQ(actors.enemyActors.size(), 2u);
  ASSERT_EQ(actors.friendlyActors.size(), 1u);
  EXPECT_EQ(actors.friendlyActors[0]->tile->gridID, 2);
  EXPECT_NE(dynamic_cast<game::EnemyActor*>(Tile(7).tileActor.Get()), nullptr);
  EXPECT_EQ(actors.enemyActors[0]->Owner().Parent(), &Tile(4).Owner()) << "an animal stands under its tile";
}

TEST_F(PuzzlePartsTest, TheDifficultysSetColoursTheCells) {
  OpenPuzzle({BrackenfoldLevelData{{3, 3}, {0}, {}, {}}}, 0);
  const engine::Color starter = game::GridPiecePart::defaultColor;
  EXPECT_EQ(Piece(0).partList[0]->FloorColor(), starter);
  RestartWorld();
  std::vector<BrackenfoldLevelData> levels(49, BrackenfoldLevelData{{3, 3}, {0}, {}, {}});
  OpenPuzzle(levels, 48);
  EXPECT_EQ(Controller().assetHandler->loadedDifficulty, 4);
  EXPECT_NE(game::GridPiecePart::defaultColor, starter);
  EXPECT_EQ(Piece(0).partList[0]->FloorColor(), Controller().assetHandler->difficultyList[4].difficultyColor);
}

TEST_F(PuzzlePartsTest, IdleVariantsStayInRangeAndStepByOneAtTheEndOfALoop) {
  OpenPuzzle({BrackenfoldLevelData{{2, 1}, {0}, {0}, {}}});
  engine::Animator& animator = *Controller().actorHandler->enemyActors.at(0)->animator;
  game::IdleBehaviour* idle = animator.GetBehaviour<game::IdleBehaviour>();
  ASSERT_NE(idle, nullptr);
  engine::AnimatorStateInfo endOfLoop = animator.GetCurrentStateInfo();
  endOfLoop.normalizedTime = 3.99f;
  engine::Random::Seed(11);
  const int last = idle->numberOfIdleAnimations - 1;
  ASSERT_GE(last, 2);
  for (int start = 0; start <= last; ++start) {
    for (int i = 0; i < 40; ++i) {
      idle->idleAnimation = start;
      idle->OnStateUpdate(animator, endOfLoop);
      EXPECT_GE(idle->idleAnimation, 0);
      EXPECT_LE(idle->idleAnimation, last);
      EXPECT_LE(std::abs(idle->idleAnimation - start), 1);
      if (start == 0) {
        EXPECT_EQ(idle->idleAnimation, 1) << "from the first variant the step goes up";
      } else if (start == last) {
        EXPECT_EQ(idle->idleAnimation, last - 1) << "from the last variant the step goes down";
      }
    }
  }
  endOfLoop.normalizedTime = 3.5f;
  idle->idleAnimation = 0;
  idle->OnStateUpdate(animator, endOfLoop);
  EXPECT_EQ(idle->idleAnimation, 0) << "no step inside the loop";
}

// The idle variants in the order IdleState counts them.
constexpr std::array<const char*, 4> kIdleStates = {"FreeLookAround", "FreeHop", "FreeWag",
                                                    "FreeSniff"};

// An angle as a turn either way, in degrees from -180 to 180.
float Signed(float degrees) { return std::remainder(degrees, 360.0f); }

TEST_F(PuzzlePartsTest, SteppingIdleStatePlaysTheNeighbouringVariantAndEachMovesItsOwnPart) {
  OpenPuzzle({BrackenfoldLevelData{{2, 1}, {0}, {0}, {}}});
  engine::Animator& animator = *Controller().actorHandler->enemyActors.at(0)->animator;
  game::IdleBehaviour& idle = *animator.GetBehaviour<game::IdleBehaviour>();
  ASSERT_EQ(idle.numberOfIdleAnimations, static_cast<int>(kIdleStates.size()));
  Step();  // the machine starts, and picks its first variant
  // Starts a variant from the top, with IdleState resting on it and aiming at `next`.
  const auto playFrom = [&](int variant, int next) {
    animator.Play(kIdleStates[static_cast<std::size_t>(variant)]);
    idle.idleAnimation = next;
    animator.SetFloat("IdleState", static_cast<float>(variant));
  };

  for (const auto& [from, to] : {std::pair{0, 1}, {1, 2}, {2, 3}, {3, 2}, {2, 1}, {1, 0}}) {
    playFrom(from, to);
    Step(20);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, kIdleStates[static_cast<std::size_t>(to)])
        << "IdleState stepped from " << from << " to " << to;
  }

  // Over one run, which parts move: the body up, the head round, the tail round, the head down.
  const engine::Transform& model = animator.Owner().FindChild("Model")->GetTransform();
  const engine::Transform& head = model.Owner().FindChild("Head")->GetTransform();
  const engine::Transform& tail = model.Owner().FindChild("Tail")->GetTransform();
  const std::array<std::array<bool, 4>, 4> moves = {{{false, true, false, false},
                                                     {true, false, false, false},
                                                     {false, false, true, false},
                                                     {false, false, false, true}}};
  for (int variant = 0; variant < 4; ++variant) {
    SCOPED_TRACE(kIdleStates[static_cast<std::size_t>(variant)]);
    playFrom(variant, variant);
    std::array<float, 4> peak{};
    const int frames = static_cast<int>(animator.GetCurrentStateInfo().length * 0.95f * 30.0f);
    for (int f = 0; f < frames; ++f) {
      Step();
      const std::array<float, 4> now = {model.LocalPosition().y, Signed(head.LocalEulerAngles().y),
                                        Signed(tail.LocalEulerAngles().y),
                                        Signed(head.LocalEulerAngles().x)};
      for (std::size_t i = 0; i < peak.size(); ++i) peak[i] = std::max(peak[i], std::abs(now[i]));
    }
    ASSERT_EQ(animator.GetCurrentStateInfo().name, kIdleStates[static_cast<std::size_t>(variant)]);
    const std::array<float, 4> clearly = {0.2f, 30.0f, 25.0f, 10.0f};
    for (std::size_t i = 0; i < peak.size(); ++i) {
      EXPECT_EQ(peak[i] > clearly[i], moves[static_cast<std::size_t>(variant)][i])
          << "part " << i << " peaks at " << peak[i];
    }
  }
}

TEST_F(PuzzlePartsTest, EveryAnimalHasThePartsItsClipsDrive) {
  const int perDifficulty = game::GameManager::LevelsPerDifficulty();
  const std::vector<BrackenfoldLevelData> levels(static_cast<std::size_t>(5 * perDifficulty),
                                                 BrackenfoldLevelData{{2, 1}, {0}, {0}, {1}});
  for (int difficulty = 0; difficulty < 5; ++difficulty) {
    SCOPED_TRACE(difficulty);
    OpenPuzzle(levels, difficulty * perDifficulty);
    LogCapture log;
    const auto& actors = *Controller().actorHandler;
    for (engine::Animator* animator :
         {actors.enemyActors.at(0)->animator.Get(), actors.friendlyActors.at(0)->animator.Get()}) {
      for (const char* state : {"FreeLookAround", "FreeHop", "FreeWag", "FreeSniff", "Covered"}) {
        animator->Play(state);
        Step();
      }
    }
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
    RestartWorld();
  }
}

class LevelStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::path(testing::TempDir()) / "level-store-test";
    std::filesystem::remove_all(folder);
    engine::Paths::SetAssetsPath(folder);
  }
  void TearDown() override { engine::Paths::SetAssetsPath(BRACKENFOLD_SOURCE_DIR "/assets"); }
  std::filesystem::path folder;
};

TEST_F(LevelStoreTest, PastTheLastTextIsTheDefaultLevelAndEveryLoadParsesAfresh) {
  game::BrackenfoldLevelHandler store;
  for (int i = 0; i < 60; ++i) store.levels.emplace_back(BrackenfoldLevelData{{i % 8 + 1, 2}, {}, {}, {}}.ToJson());
  const auto last = store.LoadLevel(59);
  EXPECT_EQ(last->gridSize.x, 59 % 8 + 1);
  const auto again = store.LoadLevel(59);
  EXPECT_NE(last, again);
  EXPECT_EQ(*last, *again);
  LogCapture log;
  EXPECT_EQ(store.LoadLevel(60), store.defaultLevelData);
  EXPECT_TRUE(log.Contains("Level ID out of bounds, setting default level data."));
}

TEST_F(LevelStoreTest, SavingWritesTheLevelInPlayOrTheDefaultAsOneLine) {
  game::Brackenfold::levelData.reset();
  game::BrackenfoldLevelHandler store;
  store.levelID = 7;
  store.SaveLevel();
  EXPECT_EQ(store.levelData, store.defaultLevelData);
  const auto file = game::BrackenfoldLevelHandler::LevelFolder() / "Level7.json";
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find('\n'), std::string::npos);
  std::string error;
  const auto back = BrackenfoldLevelData::FromJson(text, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, *store.defaultLevelData);
  // The store reads what authoring wrote.
  const auto reread = game::BrackenfoldLevelHandler::FromFolder(game::BrackenfoldLevelHandler::LevelFolder());
  EXPECT_EQ(reread->GetLevelCount(), 0) << "Level0 is missing, so the texts stop before Level7";
}

}  // namespace
