/*
 * Dresses the surroundings of the board: a ground plane, up to 30 trees, flowers and rocks around
 * the play area, and a moon and stars for the last palette. The difficulty picks a palette row,
 * and that row's index also seeds the scatter. Each position, kind and size is drawn from that one
 * sequence, so adding, removing or reordering a draw changes everything placed after it.
 */
#include "game/scenes/scenery_models.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/scene/game_object.h"

#include "game/scenes/model_kit.h"
#include "game/state/difficulties.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using kit::Part;
using kit::Rgb;

struct Palette {
  Color ground;
  Color trunk;
  Color crownA;
  Color crownB;
  Color flowerA;
  Color flowerB;
  Color rock;
};

// One per row of kDifficulties, in its order.
constexpr std::array<Palette, kDifficultyCount> kPalettes = {{
    // Starter: a sunny meadow.
    {Rgb(138, 196, 104), Rgb(140, 100, 66), Rgb(96, 170, 80), Rgb(120, 188, 90), Rgb(255, 220, 80),
     Rgb(255, 255, 255), Rgb(180, 176, 166)},
    // Junior: a spring garden.
    {Rgb(120, 186, 116), Rgb(128, 92, 62), Rgb(250, 190, 210), Rgb(110, 180, 96),
     Rgb(246, 140, 180), Rgb(170, 150, 240), Rgb(170, 168, 160)},
    // Expert: the deep forest at dusk.
    {Rgb(84, 136, 92), Rgb(100, 72, 52), Rgb(56, 116, 72), Rgb(70, 134, 84), Rgb(250, 230, 150),
     Rgb(200, 120, 220), Rgb(130, 130, 128)},
    // Master: a golden picnic field.
    {Rgb(186, 188, 104), Rgb(150, 104, 62), Rgb(224, 150, 60), Rgb(200, 176, 70), Rgb(250, 110, 90),
     Rgb(255, 240, 160), Rgb(190, 180, 160)},
    // Wizard: a starry, magic night.
    {Rgb(82, 92, 146), Rgb(90, 70, 90), Rgb(120, 96, 190), Rgb(90, 150, 200), Rgb(255, 236, 140),
     Rgb(150, 230, 255), Rgb(120, 120, 150)},
}};

// The difficulty's row; outside the table the first.
std::size_t PaletteIndex(int difficulty) {
  return difficulty >= 0 && difficulty < kDifficultyCount ? static_cast<std::size_t>(difficulty)
                                                          : 0;
}

// A small, fixed sequence, so a difficulty's scenery looks the same every time.
class Scatter {
 public:
  explicit Scatter(std::uint32_t seed) : state_(seed) {}
  float Next(float lo, float hi) {
    // Unsigned arithmetic wraps, which the sequence relies on. The low bits of such a generator
    // repeat quickly, so only the top 24 are used, and a float holds those exactly. A halfway
    // value of 2^23 gives 0.5, which Next(-26, 26) turns into 0.
    state_ = state_ * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
  }

 private:
  std::uint32_t state_;
};

// Sizes inside the group are for a tree of size 1, standing on `at`; the group's scale does the
// rest.
void Tree(GameObject& root, const Palette& p, Vector3 at, float size, bool pointed) {
  GameObject& tree = kit::Group(root, "Tree", {.position = at, .scale = Vector3::One() * size});
  Part(tree, "Trunk", kit::Cube(), kit::Paint(p.trunk),
       {.position = {0, 0.7f, 0}, .scale = {0.35f, 1.4f, 0.35f}});
  if (pointed) {
    // Three tiers, narrowing as they rise: widths 1.9, 1.4 and 0.9 at heights 1.5, 2.2 and 2.9.
    // Each is 0.9 high but only 0.7 above the last, so they overlap without gaps.
    for (int i = 0; i < 3; ++i) {
      const float f = static_cast<float>(i);
      Part(
          tree, "Crown", kit::Pebble(), kit::Paint(i % 2 ? p.crownA : p.crownB),
          {.position = {0, 1.5f + 0.7f * f, 0}, .scale = {1.9f - 0.5f * f, 0.9f, 1.9f - 0.5f * f}});
    }
  } else {
    Part(tree, "Crown", kit::Pebble(), kit::Paint(p.crownA),
         {.position = {0, 2.0f, 0}, .scale = {2.0f, 1.8f, 2.0f}});
    Part(tree, "Crown2", kit::Pebble(), kit::Paint(p.crownB),
         {.position = {0.55f, 2.4f, -0.3f}, .scale = {1.2f, 1.1f, 1.2f}});
  }
}

void Flower(GameObject& root, const Palette& p, Vector3 at, bool second) {
  GameObject& flower = kit::Group(root, "Flower", {.position = at});
  Part(flower, "Stem", kit::Cube(), kit::Paint(p.crownA),
       {.position = {0, 0.2f, 0}, .scale = {0.05f, 0.4f, 0.05f}});
  Part(flower, "Bloom", kit::Pebble(), kit::Paint(second ? p.flowerB : p.flowerA),
       {.position = {0, 0.45f, 0}, .scale = {0.3f, 0.14f, 0.3f}});
  Part(flower, "Heart", kit::Pebble(), kit::Paint(Rgb(255, 200, 60)),
       {.position = {0, 0.5f, 0}, .scale = {0.1f, 0.08f, 0.1f}});
}

void Rock(GameObject& root, const Palette& p, Vector3 at, float size) {
  // Centred on `at`, not standing on it, so the lower part sinks into the ground.
  Part(root, "Rock", kit::Pebble(), kit::Paint(p.rock),
       {.position = at, .scale = {size * 1.3f, size * 0.7f, size}});
}

// Places something only where it cannot hide the board or the start slots.
bool ClearOfPlay(float x, float z) { return std::fabs(x) > 13.8f || z > 8.8f || z < -9.5f; }

}  // namespace

// Reads the row BuildScenery paints its ground from, so the two agree even for a difficulty
// outside the table.
engine::Color SceneryGroundColor(int difficulty) {
  return kPalettes[PaletteIndex(difficulty)].ground;
}

void BuildScenery(GameObject& root, int difficulty) {
  const std::size_t index = PaletteIndex(difficulty);
  const Palette& p = kPalettes[index];
  Part(root, "Ground", kit::UnitPlane(), kit::Paint(p.ground),
       {.position = {0, -0.25f, 0}, .scale = {120.0f, 1.0f, 120.0f}});

  // Seeded from the row, not the raw difficulty, so a number outside the table gets the first
  // row's layout along with its colours.
  Scatter scatter(1234u + static_cast<std::uint32_t>(index) * 977u);
  int placed = 0;
  // Spots over the play area are thrown away, and the limit on attempts ends the loop even if 30
  // are never reached.
  for (int attempt = 0; attempt < 400 && placed < 30; ++attempt) {
    const float x = scatter.Next(-26.0f, 26.0f);
    const float z = scatter.Next(-14.0f, 22.0f);
    if (!ClearOfPlay(x, z)) continue;
    const float pick = scatter.Next(0.0f, 1.0f);
    // Trees stand only further out, where their height cannot cover the play area. A tree's pick
    // nearer in falls through to a flower: 0.2 at x = 15, z = 0 is clear of play but not far, so a
    // flower grows there.
    const float far = std::fabs(x) > 17.0f || z > 11.0f ? 1.0f : 0.0f;
    if (pick < 0.32f && far > 0.0f) {
      Tree(root, p, {x, -0.2f, z}, scatter.Next(0.8f, 1.3f), index == 2 || index == 4);
    } else if (pick < 0.75f) {
      // Flowers get picks up to 0.75, and those above 0.55 take the second colour.
      Flower(root, p, {x, -0.2f, z}, pick > 0.55f);
    } else {
      Rock(root, p, {x, -0.15f, z}, scatter.Next(0.3f, 0.7f));
    }
    ++placed;
  }
  if (index == 4) {
    // A moon and a few stars hang over the far edge of the night scene.
    Part(root, "Moon", kit::Pebble(), kit::Material("Unlit", Rgb(255, 246, 200)),
         {.position = {14.0f, 14.0f, 30.0f}, .scale = Vector3::One() * 4.0f});
    for (int i = 0; i < 12; ++i) {
      // The draws sit in braces, which are evaluated left to right; as plain function arguments
      // their order would be up to the compiler, and the sky could differ between builds.
      Part(root, "Star", kit::Pebble(), kit::Material("Unlit", Rgb(255, 250, 220)),
           {.position = {scatter.Next(-30.0f, 30.0f), scatter.Next(8.0f, 18.0f),
                         scatter.Next(26.0f, 34.0f)},
            .scale = Vector3::One() * scatter.Next(0.2f, 0.45f)});
    }
  }
}

}  // namespace game
