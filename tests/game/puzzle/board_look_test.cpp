// How the board reads: the contrast of the pieces and their stink clouds against
// what lies under them, and the animals kept to their tiles on screen, taken
// from the built scene of every difficulty.

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/render/lighting_settings.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"

#include "game/puzzle/actor_handler.h"
#include "game/puzzle/grid_actor.h"
#include "game/puzzle/grid_handler.h"
#include "game/puzzle/grid_piece_part.h"
#include "game/puzzle/grid_tile.h"
#include "game/puzzle/idle_behaviour.h"
#include "game/puzzle/piece_blocker.h"
#include "game/state/game_manager.h"
#include "game/ui/ui_base.h"
#include "tests/game/puzzle/puzzle_fixture.h"

namespace {

using engine::Color;
using engine::Vector3;
using game::BrackenfoldLevelData;

// The relative luminance of an sRGB colour, as WCAG reckons it.
double Luminance(Color c) {
  const auto linear = [](double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double Contrast(Color a, Color b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A colour as the mesh shaders draw it on a surface facing `normal`, under the
// key light and `ambient`, held to what the screen shows.
Color Lit(Color c, Vector3 normal, Color ambient) {
  using engine::LightingSettings;
  const Vector3 n = normal.Normalized();
  const Vector3 l = LightingSettings::kKeyLightDirection.Normalized();
  const float diffuse = std::clamp((n.x * l.x + n.y * l.y + n.z * l.z) * 0.65f + 0.35f, 0.0f, 1.0f);
  const Color key = LightingSettings::kKeyLightColor;
  const auto channel = [&](float base, float a, float k) {
    return std::min(1.0f, base * (a + k * diffuse));
  };
  return {channel(c.r, ambient.r, key.r), channel(c.g, ambient.g, key.g),
          channel(c.b, ambient.b, key.b), 1.0f};
}

Color BaseColor(const engine::GameObject* object) {
  const auto* renderer = object ? object->GetComponent<engine::MeshRenderer>() : nullptr;
  if (!renderer || !renderer->DrawnMaterial()) {
    ADD_FAILURE() << "no drawn material on " << (object ? object->Name() : "a missing part");
    return {};
  }
  return renderer->DrawnMaterial()->GetColor(engine::Material::kBaseColor);
}

class BoardLookTest : public testing_support::PuzzleFixture {
 protected:
  // The board's surface: the grid's fill, drawn unlit (its lines are darker still).
  [[nodiscard]] Color BoardFill() {
    for (auto* renderer : world().FindComponents<engine::MeshRenderer>()) {
      const engine::Material* material = renderer->DrawnMaterial();
      if (material && material->ShaderName() == "GridLines")
        return material->GetColor(engine::Material::kBaseColor);
    }
    ADD_FAILURE() << "no grid lines";
    return {};
  }
};

// Tops face up and are lit the most a flat face is; a cloud's brightest spot
// faces the light. Each dark colour is taken at its brightest, each light one
// where it is lit as a top, so the ratios are the least the screen shows.
TEST_F(BoardLookTest, PiecesAndTheirStinkCloudsStandOutFromWhatLiesUnderThemInEveryDifficulty) {
  const int perDifficulty = game::GameManager::LevelsPerDifficulty();
  // One Double with a cloud on its first cell.
  const std::vector<BrackenfoldLevelData> levels(static_cast<std::size_t>(5 * perDifficulty),
                                                 BrackenfoldLevelData{{3, 3}, {1}, {4}, {0}});
  const Vector3 top = Vector3::Up();
  const Vector3 towardsLight = engine::LightingSettings::kKeyLightDirection;
  const Color warning{1.0f, 0.0f, 0.0f, 1.0f};
  for (int difficulty = 0; difficulty < 5; ++difficulty) {
    OpenPuzzle(levels, difficulty * perDifficulty);
    const game::GridPiecePart& cell = *Piece(0).partList.at(0);
    ASSERT_TRUE(cell.blocker);
    // The next levels of a difficulty are built in place, under the win's light.
    for (const Color ambient :
         {engine::LightingSettings::Of(world()).ambientColor, game::UIBase::kWinAmbientColor}) {
      SCOPED_TRACE(testing::Message() << "difficulty " << difficulty << ", ambient " << ambient.r
                                      << " " << ambient.g << " " << ambient.b);
      const Color fill = Lit(cell.FloorColor(), top, ambient);
      const Color outline =
          Lit(BaseColor(cell.Owner().FindChild("Outline")), towardsLight, ambient);
      const Color cloud =
          Lit(BaseColor(cell.blocker->Owner().FindChild("Cloud")), towardsLight, ambient);
      const Color ground = Lit(BaseColor(world().FindObject("Ground")), top, ambient);
      const Color board = BoardFill();

      EXPECT_GE(Contrast(cloud, fill), 3.0) << "the cloud on its cell";
      EXPECT_GE(Contrast(cloud, Lit(warning, top, ambient)), 3.0) << "the cloud on a red cell";
      // A piece's edge shows where its outline or, past the outline, its fill does.
      EXPECT_GE(std::max(Contrast(outline, ground), Contrast(fill, ground)), 3.0)
          << "a piece in its slot, on the ground";
      EXPECT_GE(std::max(Contrast(outline, board), Contrast(fill, board)), 3.0)
          << "a piece on the board";
      EXPECT_GE(Contrast(fill, outline), 3.0) << "the fill within its outline";
    }
    RestartWorld();
  }
}

// The idle variants in the order IdleState counts them.
constexpr std::array<const char*, 4> kIdleStates = {"FreeLookAround", "FreeHop", "FreeWag",
                                                    "FreeSniff"};

// Where an animal is drawn, measured on the board from its tile's centre, in
// tiles: `footprint`, how far out every point of its meshes' outer shells lies
// straight under it (up to a half it stands within its tile); `seenOffset`, how
// far the middle of its outline as the camera sees it, taken along the line
// from the camera's eye onto the board, lies from the tile's centre.
struct Placing {
  float footprint = 0.0f;
  float seenOffset = 0.0f;
};

Placing PlacingOnTile(const engine::GameObject& animal, const game::GridTile& tile, Vector3 eye) {
  std::vector<engine::MeshRenderer*> renderers;
  animal.FindChild("Model")->CollectComponentsInChildren(renderers);
  const Vector3 centre = tile.GetTransform().Position();
  float footprint = 0.0f;
  engine::Vector2 seenLow{1e9f, 1e9f};
  engine::Vector2 seenHigh{-1e9f, -1e9f};
  for (const engine::MeshRenderer* renderer : renderers) {
    const engine::Mesh* mesh = renderer->GetMesh().get();
    // The coarsest stand-in: its corners lie on the finer shells, a fraction as many.
    if (!mesh->coarser.empty()) mesh = mesh->coarser.back().mesh.get();
    const engine::Transform& place = renderer->Owner().GetTransform();
    for (const Vector3 local : mesh->positions) {
      const Vector3 point = place.TransformPoint(local) - centre;
      footprint = std::max({footprint, std::fabs(point.x), std::fabs(point.z)});
      const Vector3 fromEye = point + centre - eye;
      const Vector3 seen = fromEye * ((centre.y - eye.y) / fromEye.y) + eye - centre;
      seenLow = {std::min(seenLow.x, seen.x), std::min(seenLow.y, seen.z)};
      seenHigh = {std::max(seenHigh.x, seen.x), std::max(seenHigh.y, seen.z)};
    }
  }
  const float middleX = (seenLow.x + seenHigh.x) / 2.0f;
  const float middleZ = (seenLow.y + seenHigh.y) / 2.0f;
  const float side = game::GridHandler::tileSize;
  return {footprint / side, std::max(std::fabs(middleX), std::fabs(middleZ)) / side};
}

// Animals turn every way and play every idle variant; none may look as if it
// stood on the next tile.
TEST_F(BoardLookTest, AnimalsAreDrawnInsideTheirTileFacingAnyWayThroughEveryIdleVariant) {
  const int perDifficulty = game::GameManager::LevelsPerDifficulty();
  // A skunk in the middle of the board and a friend at its near corner.
  const std::vector<BrackenfoldLevelData> levels(static_cast<std::size_t>(5 * perDifficulty),
                                                 BrackenfoldLevelData{{3, 3}, {}, {4}, {0}});
  for (int difficulty = 0; difficulty < 5; ++difficulty) {
    OpenPuzzle(levels, difficulty * perDifficulty);
    Step();
    const Vector3 eye = engine::Camera::Main(world())->GetTransform().Position();
    const auto& actors = *Controller().actorHandler;
    const std::array<game::GridActor*, 2> animals = {actors.enemyActors.at(0).Get(),
                                                     actors.friendlyActors.at(0).Get()};
    for (game::GridActor* actor : animals) {
      engine::Animator& animator = *actor->animator;
      game::IdleBehaviour& idle = *animator.GetBehaviour<game::IdleBehaviour>();
      Placing worst;
      for (int facing = 0; facing < 360; facing += 30) {
        actor->GetTransform().SetRotation(
            engine::Quaternion::AngleAxis(static_cast<float>(facing), Vector3::Up()));
        for (int variant = 0; variant < 4; ++variant) {
          animator.Play(kIdleStates[static_cast<std::size_t>(variant)]);
          idle.idleAnimation = variant;
          animator.SetFloat("IdleState", static_cast<float>(variant));
          Step();
          const int frames =
              static_cast<int>(animator.GetCurrentStateInfo().length * 0.95f * 30.0f);
          for (int f = 0; f < frames; f += 2) {
            const Placing now = PlacingOnTile(actor->Owner(), *actor->tile, eye);
            worst = {std::max(worst.footprint, now.footprint),
                     std::max(worst.seenOffset, now.seenOffset)};
            Step(2);
          }
        }
      }
      SCOPED_TRACE(testing::Message() << "difficulty " << difficulty << ", "
                                      << (actor == animals[0] ? "skunk" : "friend"));
      EXPECT_LE(worst.footprint, 0.45f) << "its feet, body and tail stay over its tile";
      // A third of a tile or more, and it seems to stand on the tile beyond.
      EXPECT_LE(worst.seenOffset, 0.3f) << "it is seen over its tile's middle";
    }
    RestartWorld();
  }
}

}  // namespace
