/*
 * Holds the recipes that turn an empty object into a tile, the grid lines, a piece, a stink cloud
 * or an animal; scenery is handed on to BuildScenery. RegisterPuzzleTemplates binds each recipe to
 * a catalog key together with the shape, difficulty or input handler it needs. Pieces, tiles and
 * the drag surface find one another through the layers of PuzzleLayers, which the recipes put into
 * colliders' objects and ray masks. Child names such as "Cloud" and "Model" are what the shared
 * animator controllers address, so a rename here has to be made there too.
 */
#include "game/scenes/puzzle_templates.h"

#include <algorithm>
#include <array>

#include "engine/anim/animator.h"
#include "engine/assets/asset_catalog.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/opacity_group.h"
#include "engine/render/particle_effect.h"
#include "engine/scene/world.h"

#include "game/audio/actor_audio.h"
#include "game/puzzle/brackenfold_input_handler.h"
#include "game/puzzle/grid_actor.h"
#include "game/puzzle/grid_handler.h"
#include "game/puzzle/grid_piece.h"
#include "game/puzzle/grid_piece_part.h"
#include "game/puzzle/grid_tile.h"
#include "game/puzzle/piece_blocker.h"
#include "game/puzzle/piece_shapes.h"
#include "game/scenes/animal_models.h"
#include "game/scenes/model_kit.h"
#include "game/scenes/puzzle_animations.h"
#include "game/scenes/round_model.h"
#include "game/scenes/scenery_models.h"
#include "game/state/difficulties.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;
using kit::Rgb;

// Cell spacing and colliders follow the grid through this. The warning bars, clouds and animals
// have fixed sizes and would need adjusting by hand if the tile size changed.
constexpr float kTile = GridHandler::tileSize;
// Animals are drawn at this size of their models, which are made a unit long, so
// that one stays over its tile through its idle motion, whichever way it faces.
constexpr float kAnimalScale = 0.75f;

// The controller is shared and const; each object gets an Animator of its own to play it.
void Animate(GameObject& root, std::shared_ptr<const engine::AnimatorController> controller) {
  root.AddComponent<engine::Animator>().SetController(std::move(controller));
}

void BuildTile(GameObject& root) {
  root.SetLayer(PuzzleLayers::Get().tiles);
  root.AddComponent<GridTile>();
  auto& collider = root.AddComponent<engine::BoxCollider>();
  collider.SetSize({kTile, 0.2f, kTile});
  // The box is 0.2 high around -0.1, so it spans -0.2 to 0 and its top is level with the tile's
  // origin.
  collider.SetCenter({0.0f, -0.1f, 0.0f});
  // Nothing to draw: the grid lines paint the whole board over the tiles.
}

void BuildGridLines(GameObject& root) {
  auto& renderer = root.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(kit::UnitPlane());
  // Made anew for every grid rather than taken from the kit, so that changing this board's size or
  // colour leaves other objects alone.
  auto material = std::make_shared<engine::Material>("GridLines");
  material->SetColor(engine::Material::kBaseColor, kBoardColor);
  material->SetVector("_GridSize", {1.0f, 1.0f, 0.0f, 0.0f});
  renderer.SetSharedMaterial(std::move(material));
  root.AddComponent<engine::OpacityGroup>();
  Animate(root, FadeController());
}

// A white cross on the cell, lying just above its floor.
GameObject& WarningMark(GameObject& cell) {
  GameObject& mark = kit::Group(cell, "WarningMark", {.position = {0.0f, 0.29f, 0.0f}});
  const auto white = kit::Material("Unlit", Rgb(255, 255, 255));
  for (float angle : {45.0f, -45.0f}) {
    kit::Part(mark, "Bar", kit::Cube(), white,
              {.scale = {1.15f, 0.02f, 0.2f}, .euler = {0.0f, angle, 0.0f}});
  }
  // The mark starts hidden; the caller hands it to the cell's part.
  mark.SetActive(false);
  return mark;
}

// Builds one piece: the root carries what concerns the whole (shape, input, body, fading), and
// each cell below it has its own collider and part, so that every cell can probe for the tile
// beneath it.
void BuildPiece(GameObject& root, PieceTypes shape,
                const std::shared_ptr<BrackenfoldInputHandler>& input) {
  const PuzzleLayers& layers = PuzzleLayers::Get();
  root.SetLayer(layers.pieces);
  auto& piece = root.AddComponent<GridPiece>();
  piece.shape = shape;
  piece.inputHandler = input;
  piece.holdMask = engine::LayerMask::Of(layers.dragSurface);
  root.AddComponent<engine::Rigidbody>();
  root.AddComponent<engine::OpacityGroup>();
  Animate(root, FadeController());

  // Cells sit around the middle of the shape, so that a piece in its slot is centred on it.
  const auto cells = PieceCells(shape);
  // The shape needs at least one cell, since these iterators are dereferenced below.
  const auto [minC, maxC] = std::minmax_element(cells.begin(), cells.end(),
                                                [](auto a, auto b) { return a.column < b.column; });
  const auto [minR, maxR] =
      std::minmax_element(cells.begin(), cells.end(), [](auto a, auto b) { return a.row < b.row; });
  // Halved as a float to keep the half: columns 0 to 2 give 1 and offsets of -1, 0 and 1 tiles,
  // while columns 0 and 1 give 0.5 and offsets of half a tile either way.
  const float midC = static_cast<float>(minC->column + maxC->column) / 2.0f;
  const float midR = static_cast<float>(minR->row + maxR->row) / 2.0f;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const Vector3 at{(static_cast<float>(cells[i].column) - midC) * kTile, 0.0f,
                     (static_cast<float>(cells[i].row) - midR) * kTile};
    GameObject& cell = kit::Group(root, "Cell" + std::to_string(i), {.position = at});
    auto& part = cell.AddComponent<GridPiecePart>();
    part.gridMask = engine::LayerMask::Of(layers.tiles);
    auto& collider = cell.AddComponent<engine::BoxCollider>();
    // A full tile wide, though the drawn cell is narrower, so there is no gap between neighbouring
    // cells for a pick to fall through.
    collider.SetSize({kTile, 0.4f, kTile});
    collider.SetCenter({0.0f, 0.2f, 0.0f});
    // The floor stands on a lower, wider slab in ink, a dark band round it.
    kit::Part(cell, "Outline", kit::Tile(), kit::Paint(kCellOutlineColor),
              {.position = {0.0f, 0.1f, 0.0f}, .scale = {kTile - 0.06f, 0.2f, kTile - 0.06f}});
    // The floor ends 0.18 inside the tile's edge and the outline 0.03, which leaves 0.15 of ink
    // showing on each side. It also stands higher, 0.28 against 0.2.
    GameObject& floor = kit::Part(
        cell, "Floor", kit::Tile(), kit::Paint(engine::Color::White()),
        {.position = {0.0f, 0.14f, 0.0f}, .scale = {kTile - 0.36f, 0.28f, kTile - 0.36f}});
    part.tileFloorRenderer = floor.GetComponent<engine::MeshRenderer>();
    part.warningMark = WarningMark(cell);
    // Parts are listed in the order of PieceCells, so entry i belongs to the child "Cell" i.
    piece.partList.emplace_back(part);
  }
}

// A steady stream: 6 a second living 1.6 seconds keeps about 10 puffs alive, well under the cap of
// 24. The end colour is the start colour at zero alpha, so puffs fade without changing hue.
engine::ParticleSettings StinkPuffs(engine::Color color) {
  engine::ParticleSettings s;
  s.emissionRate = 6.0f;
  s.lifetime = 1.6f;
  s.startSpeed = 0.5f;
  s.startSize = 0.25f;
  s.endSize = 0.6f;
  s.startColor = color;
  s.endColor = {color.r, color.g, color.b, 0.0f};
  s.spawnRadius = 0.35f;
  s.spreadAngle = 35.0f;
  s.maxParticles = 24;
  return s;
}

void BuildBlocker(GameObject& root, int difficulty) {
  const engine::Color cloud = StinkCloudColor(difficulty);
  auto& blocker = root.AddComponent<PieceBlocker>();
  Animate(root, BlockerController());
  // Shaped once, on the first blocker, and shared by the blockers of every difficulty. The balls
  // are white so that the tint given to Dress alone decides the colour.
  static const RoundModel puffs = RoundModel::Make([](RoundModel& m) {
    const engine::Color white = engine::Color::White();
    m.Whole().Ball(white, {0.0f, 0.1f, 0.0f}, {0.8f, 0.55f, 0.8f});
    m.Whole().Ball(white, {-0.38f, 0.0f, 0.12f}, {0.55f, 0.42f, 0.55f});
    m.Whole().Ball(white, {0.36f, 0.02f, -0.1f}, {0.6f, 0.45f, 0.6f});
    m.Whole().Ball(white, {0.05f, 0.0f, -0.38f}, {0.5f, 0.4f, 0.5f});
  });
  puffs.Dress(kit::Group(root, "Cloud", {.position = {0.0f, 0.55f, 0.0f}}), cloud);
  // A sibling of "Cloud", not its child, so the clips that move the cloud do not drag the
  // particles along.
  GameObject& stink = kit::Group(root, "Stink", {.position = {0.0f, 0.7f, 0.0f}});
  auto& particles = stink.AddComponent<engine::ParticleEffect>();
  particles.SetSettings(StinkPuffs({cloud.r, cloud.g, cloud.b, 0.7f}));
  blocker.stinkParticle = particles;
}

// `call`: the animal's own sound, heard when a piece covers it.
template <typename Actor>
void BuildAnimal(GameObject& root, engine::Color particleColor, const char* call,
                 const std::function<void(GameObject&)>& model) {
  root.AddComponent<Actor>();
  ActorAudioSettings voice;
  voice.misc1Sound = engine::AssetRef(call);
  root.AddComponent<ActorAudio>(std::move(voice));
  Animate(root, AnimalController());
  // The scale sits on the root and the clips move the child "Model", so the two do not overwrite
  // each other. It shrinks the children too: the burst at 1.2 ends up 0.9 above the root.
  root.GetTransform().SetLocalScale(Vector3::One() * kAnimalScale);
  model(kit::Group(root, "Model"));
  GameObject& burst = kit::Group(root, "Reaction", {.position = {0.0f, 1.2f, 0.0f}});
  engine::ParticleSettings s = StinkPuffs(particleColor);
  // Turns the steady stream into a single burst: nothing is emitted over time, and each play
  // throws 10 puffs, faster and wider than a cloud's.
  s.emissionRate = 0.0f;
  s.burstCount = 10;
  s.startSpeed = 1.2f;
  s.spreadAngle = 60.0f;
  burst.AddComponent<engine::ParticleEffect>().SetSettings(s);
}

}  // namespace

engine::Color StinkCloudColor(int difficulty) {
  // Dark enough to keep 3:1 on the warning red of a misplaced cell too.
  static constexpr std::array<engine::Color, kDifficultyCount> kClouds = {
      Rgb(30, 40, 14), Rgb(20, 40, 28), Rgb(52, 26, 56), Rgb(18, 42, 30), Rgb(50, 28, 66)};
  // A number below the range gets the first colour and one above it the last, so the index stays
  // inside the table.
  return kClouds[static_cast<std::size_t>(std::clamp(difficulty, 0, kDifficultyCount - 1))];
}

// Registration and the scene's asset setup both build their keys here, so the two cannot drift
// apart; `what` has to match one of the registered endings.
std::string DifficultyTemplateKey(int difficulty, const char* what) {
  return std::string("Puzzle/") + DifficultyName(difficulty) + "/" + what;
}

const PuzzleLayers& PuzzleLayers::Get() {
  // Braced initialisers run left to right, so the layers are added in this order, once, and every
  // caller sees the same numbers.
  static const PuzzleLayers layers{engine::LayerMask::AddLayer("Tiles"),
                                   engine::LayerMask::AddLayer("Pieces"),
                                   engine::LayerMask::AddLayer("DragSurface")};
  return layers;
}

void RegisterPuzzleTemplates(engine::AssetCatalog& catalog,
                             const std::shared_ptr<BrackenfoldInputHandler>& input) {
  catalog.RegisterTemplate(kTileTemplate, BuildTile);
  catalog.RegisterTemplate(kGridTemplate, BuildGridLines);
  for (const PieceKind& kind : kPieceKinds) {
    // The shape and the handler are captured by value, because the recipe outlives this loop and
    // this call.
    catalog.RegisterTemplate(kind.templateKey, [input, shape = kind.type](GameObject& r) {
      BuildPiece(r, shape, input);
    });
  }
  catalog.RegisterTemplate(kSkunkTemplate, [](GameObject& r) {
    BuildAnimal<EnemyActor>(r, Rgb(255, 236, 150), kSkunkCall, BuildSkunkModel);
  });
  for (int d = 0; d < kDifficultyCount; ++d) {
    // The difficulty is captured by value for the same reason: a reference to the loop variable
    // would dangle by the time the recipe runs.
    catalog.RegisterTemplate(DifficultyTemplateKey(d, "Friendly"), [d](GameObject& r) {
      BuildAnimal<FriendlyActor>(r, Rgb(150, 190, 90), FriendCall(d),
                                 [d](GameObject& model) { BuildFriendModel(model, d); });
    });
    catalog.RegisterTemplate(DifficultyTemplateKey(d, "Blocker"),
                             [d](GameObject& r) { BuildBlocker(r, d); });
    catalog.RegisterTemplate(DifficultyTemplateKey(d, "Scenery"),
                             [d](GameObject& r) { BuildScenery(r, d); });
  }
}

}  // namespace game
