// The board, the spawners, the level store and the asset sets at their edges.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/assets/asset_system.h"
#include "engine/core/quoted_text.h"
#include "engine/core/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"

#include "game/puzzle/actor_handler.h"
#include "game/puzzle/brackenfold_asset_handler.h"
#include "game/puzzle/grid_actor.h"
#include "game/puzzle/grid_handler.h"
#include "game/puzzle/grid_piece_part.h"
#include "game/puzzle/grid_tile.h"
#include "game/puzzle/idle_behaviour.h"
#include "game/puzzle/piece_handler.h"
#include "game/puzzle/piece_type_handler.h"
#include "game/scenes/puzzle_templates.h"
#include "game/scenes/round_model.h"
#include "game/state/game_manager.h"
#include "tests/game/puzzle/puzzle_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/platform_limits.h"
#include "tests/support/temp_assets.h"

namespace {

using game::BrackenfoldLevelData;
using testing_support::LogCapture;
using testing_support::PuzzleFixture;

// The tests open a board from a list of level records with the fixture's OpenPuzzle, then read
// tiles, pieces and animals back through Controller(), Tile and Piece. OpenPuzzle's second
// argument picks the level to play, and the level's number decides the difficulty whose assets are
// loaded. A test that opens several boards calls RestartWorld between them. Where warnings are
// counted, the place of the LogCapture matters: it sees only what is logged after it is made. The
// level store tests need no board and work on text in memory or on files in a temporary assets
// folder.
class PuzzlePartsTest : public PuzzleFixture {};

// With 2 columns of 3 rows a tile's id is column * 3 + row, so tile 4 is column 1, row 1.
TEST_F(PuzzlePartsTest, TilesAreNumberedColumnByColumnAndTheGridLinesSpanTheBoard) {
  OpenPuzzle({BrackenfoldLevelData{{2, 3}, {}, {}, {}}});
  const game::GridHandler& grid = *Controller().gridHandler;
  // This is an assertion because the lines below index tiles up to 4.
  ASSERT_EQ(grid.gridTiles.size(), 6u);
  // Ids 0, 1, 2 run along z in the first column; 3, 4, 5 in the second.
  EXPECT_LT(Tile(0).GetTransform().Position().z, Tile(1).GetTransform().Position().z);
  EXPECT_FLOAT_EQ(Tile(0).GetTransform().Position().x, Tile(2).GetTransform().Position().x);
  // Tile 3 opens the second column, so its distance from tile 0 in x is the width of one tile,
  // 1.75.
  EXPECT_NEAR(Tile(3).GetTransform().Position().x - Tile(0).GetTransform().Position().x, 1.75f,
              1e-5f);
  EXPECT_EQ(Tile(4).Owner().Name(), "4");
  const engine::GameObject& lines = *grid.grid;
  // The lines are stretched to the board's full size: 2 * 1.75 = 3.5 by 3 * 1.75 = 5.25.
  EXPECT_EQ(lines.GetTransform().LocalScale(), (engine::Vector3{3.5f, 1.0f, 5.25f}));
  const engine::Vector4 size =
      lines.GetComponent<engine::MeshRenderer>()->DrawnMaterial()->GetVector("_GridSize");
  // The material gets the board's size in tiles, not in world units, so x and y are the column and
  // row counts.
  EXPECT_EQ(size.x, 2.0f);
  EXPECT_EQ(size.y, 3.0f);
}

TEST_F(PuzzlePartsTest, ABoardWithAZeroSideIsReportedNamingItsLevelAndHasNoTiles) {
  // Both a board with no columns and one with columns but no rows come out without tiles, but they
  // differ in their warnings and in whether a grid object is made.
  for (const game::GridSize size : {game::GridSize{0, 0}, game::GridSize{3, 0}}) {
    SCOPED_TRACE(size.x);
    // A new capture on each pass starts the warning count from zero.
    LogCapture log;
    OpenPuzzle({BrackenfoldLevelData{size, {0}, {}, {}}});
    EXPECT_TRUE(Controller().gridHandler->gridTiles.empty());
    // An empty board must still finish its setup, or whatever waits for isReady would wait for
    // good.
    EXPECT_TRUE(Controller().isReady);
    EXPECT_TRUE(log.Contains("level 0: the board is " + std::to_string(size.x) +
                             " x 0 tiles, so it has none"));
    // Only the board with no columns lacks the grid object, and it logs a second warning; the 3 x
    // 0 board logs the level's warning alone.
    if (size.x == 0) {
      EXPECT_FALSE(Controller().gridHandler->grid);
      EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u) << "the level's, and the board's own";
    } else {
      EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    }
    RestartWorld();
  }
}

// Level 0 opens without trouble first. Level 1 then asks for too many pieces, for animals off the
// board and for cells its piece lacks, and each kind of excess must give one warning and leave the
// rest of the level playable.
TEST_F(PuzzlePartsTest, WhatALevelAsksForButTheBoardCannotHoldIsReportedNamingTheLevelFile) {
  OpenPuzzle({BrackenfoldLevelData{{2, 1}, {0}, {}, {}},
              BrackenfoldLevelData{{3, 3}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {99, 4, -1}, {9}}});
  // A table whose first entry marks cells a two-cell piece does not have.
  auto table = std::make_shared<game::PieceTypeHandler>();
  // A two-cell piece has cells 0 and 1, so of the three marks 1 is good and only 2 and -1 may be
  // reported.
  table->types = {game::PieceType{game::PieceTypes::Double, {1, 2, -1}}};
  Controller().pieceHandler->pieceTypes = table;
  // The warnings name the level's file below this folder, so the expected text starts with
  // /levels/Level1.json.
  store->sourceFolder = "/levels";
  // The level number has to be set before ResetBoardToNewLevel, which builds the board for it.
  game::GameManager::level = 1;
  // The capture starts after level 0 is open, so the count at the end covers the second board
  // alone.
  LogCapture log;
  Controller().ResetBoardToNewLevel();
  Step();

  const std::string file = "/levels/Level1.json: ";
  // Ten entries against eight slots leave two over.
  EXPECT_TRUE(log.Contains(file + "it lists 10 pieces for 8 start slots; the last 2 are left out"));
  EXPECT_TRUE(log.Contains(
      file + "skunks on tiles 99, -1, which a 3 x 3 board does not have, are left out"));
  // A 3 x 3 board has tiles 0 to 8, so 99 and -1 are dropped while the skunk on 4 stays.
  EXPECT_TRUE(log.Contains(
      file + "friendly animals on tile 9, which a 3 x 3 board does not have, are left out"));
  // The eight pieces share type 0 and are gathered into one line. Pieces 8 and 9 are not named,
  // since they were left out for want of a slot.
  EXPECT_TRUE(
      log.Contains(file +
                   "piece type 0 (pieces 0, 1, 2, 3, 4, 5, 6, 7) marks cells 2, -1 as blocked, "
                   "which its 2 cells do not include; they stay plain"));
  // The four are the surplus pieces, the skunks, the friendly animals and the blocked cells.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4u)
      << "one line for each kind, per piece type for the cells";
  // The rules stay as they were: the extra pieces and the animals off the board are gone.
  EXPECT_EQ(Controller().pieceHandler->gridPieces.size(), 8u);
  EXPECT_EQ(Controller().actorHandler->enemyActors.size(), 1u);
  EXPECT_TRUE(Controller().actorHandler->friendlyActors.empty());
}

TEST_F(PuzzlePartsTest, PiecesFillTheirOwnSlotsAndSkipBadEntries) {
  const auto table = game::PieceTypeHandler::FromFile(game::PieceTypeHandler::DefaultPath());
  // The table's size is the first index past its end, so this entry is wrong by the smallest
  // possible step however many types the table holds.
  const int pastTheEnd = static_cast<int>(table->types.size());
  LogCapture log;
  OpenPuzzle({BrackenfoldLevelData{{3, 3}, {0, pastTheEnd, 2, 0, 0, 0, 0, 0, 0, 0}, {}, {}}});
  const auto& pieces = Controller().pieceHandler->gridPieces;
  // Entries 8 and 9 have no slot, and entry 1 names no type, which leaves 8 - 1 = 7 pieces.
  ASSERT_EQ(pieces.size(), 7u) << "eight slots, one of them left empty";
  EXPECT_EQ(pieces[0]->pieceID, 0);
  EXPECT_EQ(pieces[1]->pieceID, 2) << "the next piece keeps its own slot";
  EXPECT_TRUE(log.Contains("Invalid PieceType (Out of Range)."));
  const auto& slots = Controller().pieceHandler->defaultPieceTransforms;
  // The list of pieces closes up over a skipped entry but the slots do not: the second piece in
  // the list comes from entry 2 and hangs under slot 2.
  EXPECT_EQ(pieces[1]->Owner().Parent(), slots[2].Get());
  EXPECT_EQ(slots[1]->ChildCount(), 0u);
}

// Of the skunks 4, 4, 7 and 99, the second 4 finds its tile taken and 99 is off the board, so two
// are left. Of the friendly animals 7 and 2, the first loses its tile to the skunk already there.
TEST_F(PuzzlePartsTest, OneAnimalPerTileAndSkunksComeFirst) {
  OpenPuzzle({BrackenfoldLevelData{{3, 3}, {0}, {4, 4, 7, 99}, {7, 2}}});
  const auto& actors = *Controller().actorHandler;
  ASSERT_EQ(actors.enemyActors.size(), 2u);
  ASSERT_EQ(actors.friendlyActors.size(), 1u);
  EXPECT_EQ(actors.friendlyActors[0]->tile->gridID, 2);
  EXPECT_NE(dynamic_cast<game::EnemyActor*>(Tile(7).tileActor.Get()), nullptr);
  EXPECT_EQ(actors.enemyActors[0]->Owner().Parent(), &Tile(4).Owner())
      << "an animal stands under its tile";
}

TEST_F(PuzzlePartsTest, TheDifficultysSetColoursTheCells) {
  OpenPuzzle({BrackenfoldLevelData{{3, 3}, {0}, {}, {}}}, 0);
  // The colour is copied here because defaultColor belongs to the class and changes when another
  // difficulty's set is loaded.
  const engine::Color starter = game::GridPiecePart::defaultColor;
  EXPECT_EQ(Piece(0).partList[0]->FloorColor(), starter);
  RestartWorld();
  // Level 48 is opened below, so the list needs 49 records for that index to exist.
  std::vector<BrackenfoldLevelData> levels(49, BrackenfoldLevelData{{3, 3}, {0}, {}, {}});
  OpenPuzzle(levels, 48);
  EXPECT_EQ(Controller().assetHandler->loadedDifficulty, 4);
  EXPECT_NE(game::GridPiecePart::defaultColor, starter);
  // The piece's floor, the shared default colour and the loaded set's own entry must agree, so the
  // set is loaded before the piece takes its colour.
  EXPECT_EQ(Piece(0).partList[0]->FloorColor(),
            Controller().assetHandler->difficultyList[4].difficultyColor);
}

// The load runs over several frames while its set sits in a vector that may reallocate. A
// reference kept from one frame to the next would dangle, so the set has to be found again by its
// index.
TEST_F(PuzzlePartsTest, ADifficultysLoadFindsItsSetAgainWhenTheListMovesItMidLoad) {
  OpenPuzzle({BrackenfoldLevelData{{3, 3}, {0}, {}, {}}}, 0);
  game::BrackenfoldAssetHandler& assets = *Controller().assetHandler;
  // The delay must be in place before LoadAssets asks for the key, or the load could finish before
  // the list grows.
  world().Assets().Catalog().SetDelay(game::DifficultyTemplateKey(1, "Friendly"), {3, 0.0});
  // Opening level 0 has loaded a set already, so that one is let go before set 1 is asked for.
  assets.UnloadDifficulty();
  assets.LoadAssets(Controller(), 1);
  Step();
  // Growing the list moves every set while the first of set 1's loads is under way.
  assets.difficultyList.resize(assets.difficultyList.size() + 64);
  // The condition looks the set up by index on each call, because the resize above may have moved
  // it.
  ASSERT_TRUE(
      StepUntil([&] { return assets.difficultyList[1].environmentTemplateHandle.IsDone(); }, 30));
  EXPECT_TRUE(assets.difficultyList[1].friendlyTemplateHandle.IsDone());
  EXPECT_TRUE(assets.difficultyList[1].blockerTemplateHandle.IsDone());
  // The address must be that of the element where it lies now, not where it lay when the load
  // began.
  EXPECT_EQ(assets.LoadedDifficulty(), &assets.difficultyList[1]);
}

// OnStateUpdate is called by hand with a made-up time, so the choice of the next variant is tested
// without playing the clips.
TEST_F(PuzzlePartsTest, IdleVariantsStayInRangeAndStepByOneAtTheEndOfALoop) {
  OpenPuzzle({BrackenfoldLevelData{{2, 1}, {0}, {0}, {}}});
  engine::Animator& animator = *Controller().actorHandler->enemyActors.at(0)->animator;
  game::IdleBehaviour* idle = animator.GetBehaviour<game::IdleBehaviour>();
  ASSERT_NE(idle, nullptr);
  engine::AnimatorStateInfo endOfLoop = animator.GetCurrentStateInfo();
  // The whole part of normalizedTime counts finished loops, so 3.99 is 99 percent of the way
  // through the fourth.
  endOfLoop.normalizedTime = 3.99f;
  // A fixed seed makes the random steps the same on every run.
  engine::Random::Seed(11);
  const int last = idle->numberOfIdleAnimations - 1;
  // At least three variants are needed for one to have a neighbour on both sides.
  ASSERT_GE(last, 2);
  for (int start = 0; start <= last; ++start) {
    // A middle variant may step to either side, so each start is tried many times to let both
    // directions come up.
    for (int i = 0; i < 40; ++i) {
      // The start is put back on each try, since the call below changes it.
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
  // At 3.5 the loop is only half done, so the variant must stay as it is.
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
  // The test indexes kIdleStates by variant number, so the behaviour must count exactly as many
  // variants as there are names.
  ASSERT_EQ(idle.numberOfIdleAnimations, static_cast<int>(kIdleStates.size()));
  Step();  // the machine starts, and picks its first variant
  // Starts a variant from the top, with IdleState resting on it and aiming at `next`.
  const auto playFrom = [&](int variant, int next) {
    animator.Play(kIdleStates[static_cast<std::size_t>(variant)]);
    idle.idleAnimation = next;
    animator.SetFloat("IdleState", static_cast<float>(variant));
  };

  // The six pairs cover each step between neighbours among four variants, three going up and three
  // going down.
  for (const auto& [from, to] : {std::pair{0, 1}, {1, 2}, {2, 3}, {3, 2}, {2, 1}, {1, 0}}) {
    playFrom(from, to);
    // IdleState moves towards its target over several frames, and the animator needs time to reach
    // the neighbouring state after it.
    Step(20);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, kIdleStates[static_cast<std::size_t>(to)])
        << "IdleState stepped from " << from << " to " << to;
  }

  // Over one run, which parts move: the body up, the head round, the tail round, the head down.
  const engine::Transform& model = animator.Owner().FindChild("Model")->GetTransform();
  const engine::Transform& head = model.Owner().FindChild("Head")->GetTransform();
  const engine::Transform& tail = model.Owner().FindChild("Tail")->GetTransform();
  // Each row is a variant in the order of kIdleStates and each column a part in the order of the
  // readings below. FreeHop, the second row, is true only in the first column, the height of the
  // body.
  const std::array<std::array<bool, 4>, 4> moves = {{{false, true, false, false},
                                                     {true, false, false, false},
                                                     {false, false, true, false},
                                                     {false, false, false, true}}};
  for (int variant = 0; variant < 4; ++variant) {
    SCOPED_TRACE(kIdleStates[static_cast<std::size_t>(variant)]);
    // Start and target are the same here, so IdleState rests and the variant plays undisturbed.
    playFrom(variant, variant);
    std::array<float, 4> peak{};
    // The count takes 30 frames to the second and stops at 95 percent of the clip, so a clip of 2
    // seconds is watched for about 57 frames. Going on past the end would let the behaviour step
    // to another variant.
    const int frames = static_cast<int>(animator.GetCurrentStateInfo().length * 0.95f * 30.0f);
    for (int f = 0; f < frames; ++f) {
      Step();
      // Without Signed, a turn of 10 degrees to the other side could read as 350 and pass for a
      // large movement.
      const std::array<float, 4> now = {model.LocalPosition().y, Signed(head.LocalEulerAngles().y),
                                        Signed(tail.LocalEulerAngles().y),
                                        Signed(head.LocalEulerAngles().x)};
      for (std::size_t i = 0; i < peak.size(); ++i) peak[i] = std::max(peak[i], std::abs(now[i]));
    }
    // If the variant had changed on the way, the peaks would mix the movements of two clips.
    ASSERT_EQ(animator.GetCurrentStateInfo().name, kIdleStates[static_cast<std::size_t>(variant)]);
    // A hop stays low, so that the animal is seen over its own tile.
    const std::array<float, 4> clearly = {0.1f, 30.0f, 25.0f, 10.0f};
    for (std::size_t i = 0; i < peak.size(); ++i) {
      // The comparison works both ways: a part that should move must pass its limit, and a part
      // that should rest must stay at or below it.
      EXPECT_EQ(peak[i] > clearly[i], moves[static_cast<std::size_t>(variant)][i])
          << "part " << i << " peaks at " << peak[i];
    }
  }
}

TEST_F(PuzzlePartsTest, EveryAnimalHasThePartsItsClipsDrive) {
  const int perDifficulty = game::GameManager::LevelsPerDifficulty();
  // Five difficulties' worth of records lets the first level of each be opened, such as 2 *
  // perDifficulty for difficulty 2.
  const std::vector<BrackenfoldLevelData> levels(static_cast<std::size_t>(5 * perDifficulty),
                                                 BrackenfoldLevelData{{2, 1}, {0}, {0}, {1}});
  for (int difficulty = 0; difficulty < 5; ++difficulty) {
    SCOPED_TRACE(difficulty);
    OpenPuzzle(levels, difficulty * perDifficulty);
    // The capture is made after the board is open, so it holds only what playing the clips logs.
    LogCapture log;
    const auto& actors = *Controller().actorHandler;
    for (engine::Animator* animator :
         {actors.enemyActors.at(0)->animator.Get(), actors.friendlyActors.at(0)->animator.Get()}) {
      for (const char* state : {"FreeLookAround", "FreeHop", "FreeWag", "FreeSniff", "Covered"}) {
        // One frame in each state is enough for its clip to be applied to the animal's parts.
        animator->Play(state);
        Step();
      }
    }
    // A clip that cannot find its part shows up as a log line, so each captured line counts as a
    // failure and is printed.
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
    RestartWorld();
  }
}

// Every animal of a kind must draw from the same meshes, or the scene's instanced
// draws would split into one per animal; and its parts come merged, one renderer
// for each group its clips move.
TEST_F(PuzzlePartsTest, AnimalsOfAKindShareOneMergedMeshPerMovingGroup) {
  const int perDifficulty = game::GameManager::LevelsPerDifficulty();
  // Four tiles in a row hold two skunks on 0 and 1 and two friendly animals on 2 and 3, which
  // gives a pair of each kind to compare.
  const std::vector<BrackenfoldLevelData> levels(static_cast<std::size_t>(5 * perDifficulty),
                                                 BrackenfoldLevelData{{4, 1}, {}, {0, 1}, {2, 3}});
  for (int difficulty = 0; difficulty < 5; ++difficulty) {
    SCOPED_TRACE(difficulty);
    OpenPuzzle(levels, difficulty * perDifficulty);
    const auto& actors = *Controller().actorHandler;
    ASSERT_EQ(actors.enemyActors.size(), 2u);
    ASSERT_EQ(actors.friendlyActors.size(), 2u);
    const std::array<std::array<engine::GameObject*, 2>, 2> kinds = {
        {{&actors.enemyActors[0]->Owner(), &actors.enemyActors[1]->Owner()},
         {&actors.friendlyActors[0]->Owner(), &actors.friendlyActors[1]->Owner()}}};
    for (const auto& pair : kinds) {
      // For each animal of the pair, the meshes are listed in the order model, head, tail, so the
      // two lists can be compared entry by entry.
      std::array<std::vector<const engine::Mesh*>, 2> meshes;
      for (std::size_t i = 0; i < 2; ++i) {
        engine::GameObject* model = pair[i]->FindChild("Model");
        ASSERT_NE(model, nullptr);
        std::vector<engine::MeshRenderer*> renderers;
        // This gathers the renderers of the whole model, so the count of three further down also
        // rules out any outside the three groups.
        model->CollectComponentsInChildren(renderers);
        // Per stand-in, the size of the whole model it is drawn below.
        std::array<std::vector<float>, 2> switchSizes;
        for (engine::GameObject* group :
             {model, model->FindChild("Head"), model->FindChild("Tail")}) {
          ASSERT_NE(group, nullptr);
          const auto* renderer = group->GetComponent<engine::MeshRenderer>();
          ASSERT_NE(renderer, nullptr) << group->Name();
          const engine::Mesh& mesh = *renderer->GetMesh();
          ASSERT_TRUE(mesh.IsValid()) << group->Name();
          meshes[i].push_back(&mesh);
          ASSERT_TRUE(mesh.coarser.size() == 1 || mesh.coarser.size() == 2) << group->Name();
          const engine::Mesh* finer = &mesh;
          for (std::size_t level = 0; level < mesh.coarser.size(); ++level) {
            const engine::Mesh& standIn = *mesh.coarser[level].mesh;
            EXPECT_TRUE(standIn.IsValid()) << group->Name();
            EXPECT_LT(standIn.TriangleCount(), finer->TriangleCount()) << group->Name() << level;
            finer = &standIn;
            // A group's threshold over its own radius is the model's over the
            // model's: every group switches at one size of the whole animal.
            switchSizes[level].push_back(mesh.coarser[level].belowRadiusPixels /
                                         mesh.BoundingRadius());
          }
        }
        EXPECT_EQ(renderers.size(), 3u) << "one renderer for each moving group";
        const float modelRadius =
            model->GetComponent<engine::MeshRenderer>()->GetMesh()->BoundingRadius();
        const float most[] = {game::RoundModel::kCoarseBelowRadiusPixels,
                              game::RoundModel::kFarBelowRadiusPixels};
        for (std::size_t level = 0; level < 2; ++level) {
          ASSERT_FALSE(switchSizes[level].empty()) << "every kind has beads to thin far off";
          for (const float size : switchSizes[level]) {
            EXPECT_NEAR(size, switchSizes[level].front(), 1e-3f);
          }
          // Multiplying by the model's radius turns the shared ratio back into pixels, which may
          // not exceed the level's limit.
          EXPECT_LE(switchSizes[level].front() * modelRadius, most[level]);
        }
      }
      // The lists hold addresses, so equal copies of a mesh would fail here; both animals must
      // point at the same objects.
      EXPECT_EQ(meshes[0], meshes[1]);
    }
    RestartWorld();
  }
}

// The levels are written to an assets folder of the test's own.
class LevelStoreTest : public ::testing::Test {
 protected:
  [[nodiscard]] std::filesystem::path LevelFolder() const {
    return game::BrackenfoldLevelHandler::LevelFolder();
  }
  // Writes a file for each level, its width running from 1 to 8 and round again, so that a level
  // loaded from the wrong file is likely to show by its width. Level 5 is 6 tiles wide and level
  // 10 is 3.
  void WriteLevels() const {
    std::filesystem::create_directories(LevelFolder());
    for (int i = 0; i < game::GameManager::totalLevels; ++i) {
      std::ofstream(LevelFolder() / ("Level" + std::to_string(i) + ".json"))
          << BrackenfoldLevelData{{i % 8 + 1, 2}, {}, {}, {}}.ToJson();
    }
  }
  testing_support::TempAssets assets;
};

TEST_F(LevelStoreTest, PastTheLastTextIsTheDefaultLevelAndEveryLoadParsesAfresh) {
  game::BrackenfoldLevelHandler store;
  for (int i = 0; i < 60; ++i)
    store.levels.emplace_back(BrackenfoldLevelData{{i % 8 + 1, 2}, {}, {}, {}}.ToJson());
  const auto last = store.LoadLevel(59);
  // 59 % 8 + 1 is 4, the width the last text was given.
  EXPECT_EQ(last->gridSize.x, 59 % 8 + 1);
  const auto again = store.LoadLevel(59);
  // Both results are still held, so different addresses mean two separate records, and the next
  // line shows that their contents match.
  EXPECT_NE(last, again);
  EXPECT_EQ(*last, *again);
  // A negative number is what GameManager::level holds before any choice.
  for (int id : {60, -1, std::numeric_limits<int>::min()}) {
    SCOPED_TRACE(id);
    LogCapture log;
    EXPECT_EQ(store.LoadLevel(id), store.defaultLevelData);
    EXPECT_TRUE(log.Contains("Level ID out of bounds, setting default level data."));
  }
}

// Level 5 is missing, level 7 is a pipe and level 8 is a folder. Opening a pipe with no writer for
// reading would normally block, so loading must not wait on it.
TEST_F(LevelStoreTest, AFileThatCannotBeReadIsAnEmptyEntryAndTheLevelsAfterItStillLoad) {
  SKIP_WITHOUT_PIPES();
  WriteLevels();
  std::filesystem::remove(LevelFolder() / "Level5.json");
  std::filesystem::remove(LevelFolder() / "Level7.json");
  // mkfifo fails if the path exists, which is why the level's file is removed first.
  ASSERT_EQ(mkfifo((LevelFolder() / "Level7.json").c_str(), 0600), 0) << "a pipe with no writer";
  std::filesystem::remove(LevelFolder() / "Level8.json");
  std::filesystem::create_directory(LevelFolder() / "Level8.json");

  LogCapture log;
  const auto store = game::BrackenfoldLevelHandler::FromFolder(LevelFolder());
  // The bad files keep their places in the list, so the levels after them keep their numbers.
  ASSERT_EQ(store->GetLevelCount(), game::GameManager::totalLevels);
  ASSERT_EQ(log.Count(engine::LogLevel::Warning), 3u);
  for (const char* file : {"Level5.json", "Level7.json", "Level8.json"})
    EXPECT_TRUE(log.Contains(file)) << file;
  // Level 10 lies past all three bad entries and must still have its own width, 10 % 8 + 1 = 3.
  EXPECT_EQ(store->LoadLevel(10)->gridSize.x, 10 % 8 + 1);
  // An empty entry gives no record, so the level before it is not played again.
  ASSERT_TRUE(store->LoadLevel(4));
  for (int id : {5, 7, 8}) EXPECT_EQ(store->LoadLevel(id), nullptr) << id;
}

TEST_F(LevelStoreTest, SavingWritesTheLevelInPlayOrTheDefaultAsOneLine) {
  // With no level in play, SaveLevel has to fall back on the default record.
  game::Brackenfold::levelData.reset();
  game::BrackenfoldLevelHandler store;
  // The number chooses the file to write, Level7.json.
  store.levelID = 7;
  store.SaveLevel();
  EXPECT_EQ(store.levelData, store.defaultLevelData);
  const auto file = LevelFolder() / "Level7.json";
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find('\n'), std::string::npos);
  std::string error;
  const auto back = BrackenfoldLevelData::FromJson(text, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, *store.defaultLevelData);
  // The store reads what authoring wrote, and every other level is missing.
  LogCapture log;
  const auto reread = game::BrackenfoldLevelHandler::FromFolder(LevelFolder());
  ASSERT_EQ(reread->GetLevelCount(), game::GameManager::totalLevels);
  EXPECT_EQ(*reread->LoadLevel(7), *store.defaultLevelData);
  EXPECT_EQ(reread->LoadLevel(0), nullptr);
  // Level 7 is the only file there, so each of the others gives one warning.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning),
            static_cast<std::size_t>(game::GameManager::totalLevels - 1));
}

TEST_F(LevelStoreTest, APieceTypeTableThatIsNoPlainFileGivesNoTableAndOneError) {
  SKIP_WITHOUT_PIPES();
  const std::filesystem::path pipe = assets.Root() / "PieceTypes.json";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::filesystem::path folder = assets.Root() / "folder" / "PieceTypes.json";
  // The last part of this path is made a folder too, so PieceTypes.json itself is a directory.
  std::filesystem::create_directories(folder);
  for (const auto& path : {pipe, folder}) {
    LogCapture log;
    EXPECT_EQ(game::PieceTypeHandler::FromFile(path), nullptr);
    // This is an assertion because the message below reads the first line of the log.
    ASSERT_EQ(log.Lines().size(), 1u);
    // The path goes through the same quoting as the message, so the texts match whatever
    // characters the temporary folder's name holds.
    EXPECT_TRUE(log.Contains(engine::QuoteForMessage(path.string()) + " is not a plain file"))
        << log.Lines()[0].text;
  }
}

}  // namespace
