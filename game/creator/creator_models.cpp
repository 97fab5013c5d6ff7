/*
 * Builds the creator's board pieces, kittens and animals out of coloured balls and blocks, with y
 * up and +z ahead. A template pairs a key with a factory, which receives a root object and hangs
 * the parts under it; the small helpers place single parts, and the larger builders combine them
 * into a model. The public functions make their templates on the first call and hand out the same
 * ones afterwards. The state dump recognises a laid-out object by its template's key and reports
 * its place in the list as its id, so both keys and list order matter beyond this code.
 */
#include "game/creator/creator_models.h"

#include <functional>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/scene/game_object.h"

#include "game/scenes/animal_models.h"
#include "game/scenes/model_kit.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using kit::Rgb;

constexpr Color kInk = Rgb(40, 38, 48);
constexpr Color kSnow = Rgb(250, 250, 246);
constexpr Color kPink = Rgb(245, 150, 170);

void Ball(GameObject& parent, const char* name, Color color, Vector3 position, Vector3 scale,
          Vector3 euler = {}) {
  kit::Part(parent, name, kit::Sphere(), kit::Paint(color),
            {.position = position, .scale = scale, .euler = euler});
}

void Block(GameObject& parent, const char* name, Color color, Vector3 position, Vector3 scale,
           Vector3 euler = {}) {
  kit::Part(parent, name, kit::Tile(), kit::Paint(color),
            {.position = position, .scale = scale, .euler = euler});
}

// Two eyes looking forward (+z), white with a dark pupil and a glint.
void Eyes(GameObject& head, float spread, float height, float depth, float size,
          Color iris = Rgb(30, 24, 28)) {
  // Side is -1 and then 1, which mirrors the eye across the middle of the head at plus and minus
  // spread.
  for (int side : {-1, 1}) {
    const float x = spread * static_cast<float>(side);
    Ball(head, "Eye", Rgb(255, 255, 255), {x, height, depth}, {size, size, size * 0.7f});
    // The layers step forward so that they show in front of one another: for a size of 0.12 the
    // pupil's centre lies 0.036 ahead of the white's and the glint's about 0.062.
    Ball(head, "Pupil", iris, {x, height, depth + size * 0.3f}, Vector3::One() * (size * 0.55f));
    // The glint is shifted towards +x on both eyes instead of being mirrored, so the light seems
    // to come from one side.
    Ball(head, "Glint", Rgb(255, 255, 255),
         {x + size * 0.12f, height + size * 0.14f, depth + size * 0.52f},
         Vector3::One() * (size * 0.18f));
  }
}

// The key has to be unique within a list of kinds: KindOf in the state dump compares it with the
// object's name and takes the first match, so a shared key would report the wrong kind.
std::shared_ptr<const engine::ObjectTemplate> Made(std::string key,
                                                   engine::TemplateFactory factory) {
  return std::make_shared<const engine::ObjectTemplate>(std::move(key), std::move(factory));
}

// ---- the board -------------------------------------------------------------

void BuildTile(GameObject& root) {
  // Visible side of a tile, a little under the collider's 1.0. Tiles set one unit apart show a gap
  // of 0.06 between them, while their colliders still meet, so a pick in the gap finds a tile.
  constexpr float kSide = 0.94f;
  // Centred at -0.1 with a height of 0.2, so the walking surface is at y = 0, where pieces moved
  // to the tile's position stand. It must stay the first child, because the state dump reads child
  // 0 as the floor.
  Block(root, "Grass", Rgb(150, 206, 110), {0, -0.1f, 0}, {kSide, 0.2f, kSide});
  GameObject& soil = kit::Group(root, "Soil");
  // Its top meets the underside of the grass at -0.2, and it is 0.04 narrower so that its sides do
  // not stick out below the grass.
  Block(soil, "Pit", Rgb(126, 96, 70), {0, -0.3f, 0}, {kSide - 0.04f, 0.2f, kSide - 0.04f});
  // Stones in the pit, under the grass until the tile is blocked.
  Ball(soil, "Stone", Rgb(170, 164, 160), {-0.18f, -0.14f, 0.12f}, {0.3f, 0.22f, 0.26f});
  Ball(soil, "Stone", Rgb(150, 146, 150), {0.2f, -0.15f, -0.08f}, {0.34f, 0.2f, 0.3f});
  Ball(soil, "Stone", Rgb(186, 178, 168), {0.02f, -0.16f, -0.26f}, {0.22f, 0.16f, 0.2f});
  // Must stay the third child: the state dump takes child 2 as the marker and reads the win and
  // its direction from it.
  GameObject& flag = kit::Group(root, "WinMarker");
  Ball(flag, "Ring", Rgb(255, 214, 90), {0, 0.01f, 0}, {0.7f, 0.03f, 0.7f});
  Block(flag, "Pole", Rgb(250, 244, 232), {0, 0.35f, 0}, {0.05f, 0.7f, 0.05f});
  // The cloth points the way the marker is turned.
  Block(flag, "Cloth", Rgb(240, 90, 90), {0, 0.58f, 0.16f}, {0.03f, 0.22f, 0.3f});
  Ball(flag, "Knob", Rgb(255, 214, 90), {0, 0.72f, 0}, Vector3::One() * 0.08f);
  // A new tile starts as an ordinary one; the marker's own active switch is what the state dump
  // reports as a win tile.
  flag.SetActive(false);
  auto& collider = root.AddComponent<engine::BoxCollider>();
  // The box covers y from -0.2 to 0, the same height as the grass. It sits on the root, so hiding
  // the grass of a blocked tile does not take the collider away.
  collider.SetSize({1.0f, 0.2f, 1.0f});
  collider.SetCenter({0.0f, -0.1f, 0.0f});
}

void BuildFence(GameObject& root) {
  const Color wood = Rgb(196, 140, 92);
  const Color dark = Rgb(160, 110, 72);
  // The root stays at the tile's centre and the fence hangs 0.46 away from it, so turning the root
  // about y swings the fence to another edge: a quarter turn moves it from +z to +x.
  GameObject& edge = kit::Group(root, "Edge", {.position = {0, 0, 0.46f}});
  for (float x : {-0.42f, 0.0f, 0.42f}) {
    Block(edge, "Post", dark, {x, 0.22f, 0}, {0.09f, 0.44f, 0.09f});
    Ball(edge, "Cap", wood, {x, 0.45f, 0}, Vector3::One() * 0.1f);
  }
  // The rails are as long as the tile's visible side, 0.94, and so end just past the outer posts,
  // which reach 0.465 from the middle.
  for (float y : {0.16f, 0.32f}) Block(edge, "Rail", wood, {0, y, 0}, {0.94f, 0.07f, 0.05f});
}

// ---- kittens ---------------------------------------------------------------

struct KittenLook {
  Color fur;
  Color belly;
  Color patch;  // stripes or patches; the fur colour for none
  Color paws;
  Color eyes;
};

// Shapes are the same for all kittens and just the colours come from the look. The parts hang
// under a scaled "Model" child, which leaves the root's own transform free for placing and turning
// the kitten on the board.
void BuildKitten(GameObject& root, const KittenLook& look) {
  GameObject& m = kit::Group(root, "Model", {.scale = Vector3::One() * 0.95f});
  Ball(m, "Body", look.fur, {0, 0.3f, -0.05f}, {0.5f, 0.46f, 0.66f});
  Ball(m, "Belly", look.belly, {0, 0.26f, 0.1f}, {0.34f, 0.34f, 0.4f});
  for (float z : {-0.2f, 0.0f}) Ball(m, "Stripe", look.patch, {0, 0.5f, z}, {0.4f, 0.1f, 0.1f});
  // Face parts are placed relative to this group, so moving it moves ears, eyes and whiskers
  // together.
  GameObject& head = kit::Group(m, "Head", {.position = {0, 0.58f, 0.28f}});
  Ball(head, "Face", look.fur, {0, 0, 0}, {0.5f, 0.42f, 0.44f});
  Ball(head, "Muzzle", look.belly, {0, -0.07f, 0.17f}, {0.24f, 0.16f, 0.14f});
  Ball(head, "Nose", kPink, {0, -0.02f, 0.23f}, {0.07f, 0.05f, 0.05f});
  Ball(head, "Forehead", look.patch, {0, 0.15f, 0.12f}, {0.16f, 0.08f, 0.2f});
  for (int side : {-1, 1}) {
    // Multiplying by s mirrors both the sideways offset and the roll: the ear at x = 0.15 is
    // rolled by -22 degrees and the one at -0.15 by 22. Mirroring just the offset would lean both
    // ears the same way.
    const float s = static_cast<float>(side);
    Ball(head, "Ear", look.fur, {0.15f * s, 0.2f, -0.02f}, {0.16f, 0.24f, 0.1f},
         {0, 0, -22.0f * s});
    Ball(head, "EarInside", kPink, {0.15f * s, 0.19f, 0.02f}, {0.09f, 0.15f, 0.04f},
         {0, 0, -22.0f * s});
    Ball(head, "Whisker", look.belly, {0.17f * s, -0.07f, 0.19f}, {0.14f, 0.015f, 0.015f},
         {0, 0, 8.0f * s});
    Ball(m, "Paw", look.paws, {0.14f * s, 0.06f, 0.22f}, {0.15f, 0.12f, 0.2f});
    Ball(m, "HindPaw", look.paws, {0.17f * s, 0.06f, -0.3f}, {0.16f, 0.12f, 0.22f});
  }
  Eyes(head, 0.11f, 0.03f, 0.17f, 0.12f, look.eyes);
  // The tail curls up behind.
  GameObject& tail = kit::Group(m, "Tail", {.position = {0, 0.3f, -0.36f}});
  // Five shrinking balls along a curve: y climbs by 0.06 a step while z runs 0, -0.04, -0.06,
  // -0.06, -0.04, so the tail goes back and then bends forward again. The last ball takes the
  // patch colour.
  for (int i = 0; i < 5; ++i) {
    const float t = static_cast<float>(i);
    Ball(tail, "Tip", i == 4 ? look.patch : look.fur, {0, 0.06f * t, -0.05f * t + 0.01f * t * t},
         Vector3::One() * (0.13f - 0.01f * t));
  }
}

// ---- animals ---------------------------------------------------------------

// A woolly body of overlapping puffs.
void Fleece(GameObject& m, Color wool, float size) {
  Ball(m, "Wool", wool, {0, 0.42f, -0.02f}, Vector3{0.62f, 0.5f, 0.78f} * size);
  // Eight puffs in four rows of two: i % 2 picks the side and the whole-number i / 2 the row, with
  // z at -0.28, -0.1, 0.08 and 0.26 for size 1. The lift by i % 3 keeps the tops uneven; puff 5
  // sits on the right in the third row, raised by 0.08.
  for (int i = 0; i < 8; ++i) {
    const float x = (i % 2 == 0 ? -0.2f : 0.2f) * size;
    const float z = (-0.28f + 0.18f * static_cast<float>(i / 2)) * size;
    Ball(m, "Puff", wool, {x, 0.5f * size + 0.04f * static_cast<float>(i % 3), z},
         Vector3::One() * (0.34f * size));
  }
  Ball(m, "Top", wool, {0, 0.64f * size, 0}, Vector3{0.4f, 0.26f, 0.5f} * size);
}

// Front and back are z offsets from the body's middle, so back is passed as a negative number. A
// leg is centred at half its height, which puts its foot at y = 0 whatever the height.
void Legs(GameObject& m, Color color, float spread, float front, float back, float height) {
  for (int side : {-1, 1}) {
    const float x = spread * static_cast<float>(side);
    for (float z : {front, back}) Block(m, "Leg", color, {x, height / 2, z}, {0.1f, height, 0.1f});
  }
}

// Looks of the sheep family, which share one builder. Size and horns have defaults, so a plain
// sheep names just its two colours; an entry that wants horns must give the size as well, since
// the values go in by position.
struct SheepLook {
  Color wool;
  Color face;
  float size = 1.0f;
  bool horns = false;
};

void BuildSheepModel(GameObject& m, const SheepLook& look) {
  const float s = look.size;
  Legs(m, look.face, 0.16f * s, 0.2f * s, -0.22f * s, 0.26f * s);
  Fleece(m, look.wool, s);
  // The head's place grows with the size, so it stays at the body's front: at 0.72 it stands at y
  // 0.403 and z 0.288 instead of 0.56 and 0.4. Angles such as the ears' roll are left unscaled, as
  // a turn does not depend on size.
  GameObject& head = kit::Group(m, "Head", {.position = Vector3{0, 0.56f, 0.4f} * s});
  Ball(head, "Face", look.face, {0, 0, 0.04f * s}, Vector3{0.3f, 0.34f, 0.34f} * s);
  Ball(head, "Tuft", look.wool, {0, 0.16f * s, 0}, Vector3{0.28f, 0.16f, 0.24f} * s);
  for (int side : {-1, 1}) {
    const float x = static_cast<float>(side);
    Ball(head, "Ear", look.face, {0.2f * s * x, 0.05f * s, -0.02f * s},
         Vector3{0.2f, 0.08f, 0.12f} * s, {0, 0, -20.0f * x});
    // Horn parts are added just for looks that ask for them; other sheep get no hidden horn
    // objects.
    if (look.horns) {
      Ball(head, "Horn", Rgb(226, 206, 170), {0.17f * s * x, 0.08f * s, -0.06f * s},
           Vector3{0.16f, 0.2f, 0.2f} * s);
      Ball(head, "HornCurl", Rgb(206, 184, 146), {0.2f * s * x, 0.0f, 0.04f * s},
           Vector3::One() * (0.1f * s));
    }
  }
  Eyes(head, 0.08f * s, 0.04f * s, 0.17f * s, 0.09f * s);
  Ball(head, "Nose", kPink, {0, -0.1f * s, 0.2f * s}, Vector3{0.1f, 0.05f, 0.05f} * s);
  GameObject& tail = kit::Group(m, "Tail", {.position = Vector3{0, 0.48f, -0.4f} * s});
  Ball(tail, "Puff", look.wool, {0, 0, -0.04f * s}, Vector3::One() * (0.16f * s));
}

void BuildGoatModel(GameObject& m) {
  const Color coat = Rgb(236, 226, 208);
  const Color hoof = Rgb(120, 100, 86);
  Legs(m, hoof, 0.15f, 0.22f, -0.22f, 0.3f);
  Ball(m, "Body", coat, {0, 0.44f, 0}, {0.46f, 0.4f, 0.74f});
  GameObject& head = kit::Group(m, "Head", {.position = {0, 0.66f, 0.38f}});
  Ball(head, "Face", coat, {0, 0, 0.04f}, {0.26f, 0.3f, 0.36f}, {20, 0, 0});
  Ball(head, "Beard", Rgb(206, 194, 176), {0, -0.18f, 0.14f}, {0.08f, 0.16f, 0.08f});
  for (int side : {-1, 1}) {
    const float x = static_cast<float>(side);
    Ball(head, "Horn", Rgb(170, 150, 126), {0.08f * x, 0.2f, -0.04f}, {0.06f, 0.2f, 0.06f},
         {-30.0f, 0, 0});
    Ball(head, "Ear", coat, {0.18f * x, 0.06f, -0.02f}, {0.2f, 0.06f, 0.1f}, {0, 0, -25.0f * x});
  }
  Eyes(head, 0.09f, 0.06f, 0.16f, 0.08f);
  Ball(head, "Nose", kPink, {0, -0.08f, 0.2f}, {0.08f, 0.05f, 0.05f});
  GameObject& tail = kit::Group(m, "Tail", {.position = {0, 0.56f, -0.36f}});
  Ball(tail, "Flick", coat, {0, 0.05f, -0.02f}, {0.08f, 0.16f, 0.06f}, {-30.0f, 0, 0});
}

void BuildPigModel(GameObject& m) {
  const Color skin = Rgb(248, 176, 184);
  const Color dark = Rgb(226, 140, 152);
  Legs(m, dark, 0.16f, 0.2f, -0.2f, 0.2f);
  Ball(m, "Body", skin, {0, 0.38f, 0}, {0.58f, 0.5f, 0.78f});
  GameObject& head = kit::Group(m, "Head", {.position = {0, 0.46f, 0.36f}});
  Ball(head, "Face", skin, {0, 0, 0.02f}, {0.42f, 0.38f, 0.34f});
  Ball(head, "Snout", dark, {0, -0.04f, 0.19f}, {0.18f, 0.13f, 0.08f});
  for (int side : {-1, 1}) {
    const float x = static_cast<float>(side);
    // The nostrils' centres lie 0.04 ahead of the snout's, at its front face; further back they
    // would sink into it.
    Ball(head, "Nostril", Rgb(150, 80, 96), {0.035f * x, -0.04f, 0.23f}, Vector3::One() * 0.03f);
    Ball(head, "Ear", dark, {0.14f * x, 0.18f, -0.02f}, {0.14f, 0.14f, 0.05f},
         {30.0f, 0, -25.0f * x});
  }
  Eyes(head, 0.1f, 0.07f, 0.15f, 0.08f);
  GameObject& tail = kit::Group(m, "Tail", {.position = {0, 0.46f, -0.4f}});
  // Three balls rise by 0.04 and go back by 0.03 a step, while x swings from -0.012 to 0.04 and
  // back to -0.012, which reads as a curl.
  for (int i = 0; i < 3; ++i) {
    const float t = static_cast<float>(i);
    Ball(tail, "Curl", dark, {0.04f * (i == 1 ? 1.0f : -0.3f), 0.04f * t, -0.03f * t},
         Vector3::One() * 0.07f);
  }
}

using ModelBuilder = std::function<void(GameObject& model)>;

// Every animal stands under a "Model" child, as the puzzle's do, sized to a tile.
engine::TemplateFactory Animal(ModelBuilder build, float scale) {
  // The factory runs after this function has returned, so it owns the builder and the scale
  // instead of referring to the parameters.
  return [build = std::move(build), scale](GameObject& root) {
    build(kit::Group(root, "Model", {.scale = Vector3::One() * scale}));
  };
}

}  // namespace

std::shared_ptr<const engine::ObjectTemplate> CreatorTileTemplate() {
  // Made once, on the first call; later calls share the same template.
  static const auto made = Made("Creator/Tile", BuildTile);
  return made;
}

std::shared_ptr<const engine::ObjectTemplate> CreatorFenceTemplate() {
  static const auto made = Made("Creator/Fence", BuildFence);
  return made;
}

std::vector<std::shared_ptr<const engine::ObjectTemplate>> CreatorKittenTemplates() {
  // Values go in the order fur, belly, patch, paws, eyes. The position in this table is the
  // kitten's id in the state dump and also the number in its key, so new kittens belong at the
  // end.
  static const KittenLook looks[] = {
      {Rgb(240, 156, 72), Rgb(255, 232, 204), Rgb(206, 112, 44), Rgb(255, 236, 214),
       Rgb(70, 150, 60)},
      {Rgb(160, 160, 170), Rgb(230, 230, 236), Rgb(104, 104, 116), Rgb(220, 220, 228),
       Rgb(60, 140, 170)},
      {Rgb(56, 52, 64), Rgb(250, 250, 246), Rgb(40, 36, 46), Rgb(250, 250, 246), Rgb(220, 180, 40)},
      {Rgb(250, 236, 210), Rgb(255, 250, 240), Rgb(236, 206, 166), Rgb(255, 250, 240),
       Rgb(80, 120, 200)},
      {Rgb(252, 248, 240), Rgb(255, 255, 250), Rgb(232, 140, 64), Rgb(70, 60, 64),
       Rgb(150, 100, 50)},
  };
  static const auto made = [] {
    std::vector<std::shared_ptr<const engine::ObjectTemplate>> kinds;
    for (std::size_t i = 0; i < std::size(looks); ++i) {
      // The look is copied into the factory, which then needs neither the loop's index nor this
      // table when it builds a kitten.
      kinds.push_back(Made("Creator/Kitten" + std::to_string(i),
                           [look = looks[i]](GameObject& root) { BuildKitten(root, look); }));
    }
    return kinds;
  }();
  return made;
}

std::vector<std::shared_ptr<const engine::ObjectTemplate>> CreatorAnimalTemplates() {
  // The list is built by a function run on the spot, so its working values go away once the
  // templates are made. Its order gives the animals their ids: 0 is the sheep, 5 the pig, 10 the
  // frog.
  static const auto made = [] {
    const Color face = Rgb(70, 62, 66);
    const std::vector<std::pair<const char*, engine::TemplateFactory>> kinds = {
        {"Sheep", Animal(
                      [=](GameObject& m) {
                        BuildSheepModel(m, {kSnow, face});
                      },
                      1.0f)},
        {"BlackSheep", Animal(
                           [=](GameObject& m) {
                             BuildSheepModel(m, {Rgb(84, 78, 88), kInk});
                           },
                           1.0f)},
        {"Lamb", Animal(
                     [](GameObject& m) {
                       // The lamb is made small through the look's size, so the scale given to
                       // Animal stays at 1.
                       BuildSheepModel(m, {kSnow, Rgb(236, 200, 180), 0.72f});
                     },
                     1.0f)},
        {"Ram", Animal(
                    [=](GameObject& m) {
                      BuildSheepModel(m, {Rgb(240, 232, 214), face, 1.0f, true});
                    },
                    1.0f)},
        {"Goat", Animal(BuildGoatModel, 1.0f)},
        {"Pig", Animal(BuildPigModel, 1.0f)},
        {"Bunny", Animal([](GameObject& m) { BuildFriendModel(m, 0); }, 0.75f)},
        {"Hedgehog", Animal([](GameObject& m) { BuildFriendModel(m, 1); }, 0.75f)},
        {"Owl", Animal([](GameObject& m) { BuildFriendModel(m, 2); }, 0.75f)},
        {"Duck", Animal([](GameObject& m) { BuildFriendModel(m, 3); }, 0.75f)},
        {"Frog", Animal([](GameObject& m) { BuildFriendModel(m, 4); }, 0.75f)},
    };
    // Filled in the order of kinds, with "Creator/" before the name, so "Pig" gets the key
    // "Creator/Pig".
    std::vector<std::shared_ptr<const engine::ObjectTemplate>> templates;
    for (const auto& [name, factory] : kinds)
      templates.push_back(Made(std::string("Creator/") + name, factory));
    return templates;
  }();
  // The caller gets its own copy of the list, but the templates in it are shared.
  return made;
}

}  // namespace game
