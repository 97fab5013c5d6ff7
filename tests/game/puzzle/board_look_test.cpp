// How the board reads: the contrast of the pieces and their stink clouds against
// what lies under them, taken from the built scene of every difficulty.

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/lighting_settings.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"

#include "game/puzzle/grid_piece_part.h"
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

}  // namespace
