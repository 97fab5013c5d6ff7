/*
 * Assembles the puzzle's board in a world: ambient light, camera, drag surface, start slots, and
 * one root object carrying the controller and its helpers. The root is switched off while its
 * components are added and given their templates, shared configuration and references to one
 * another, and switched on at the very end. The level store, piece table and input handler come
 * from the config as shared pointers, so scenes built from one config work on the same objects.
 */
#include "game/scenes/puzzle_scene.h"

#include <string>

#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/lighting_settings.h"
#include "engine/scene/world.h"

#include "game/audio/game_audio.h"
#include "game/input/piece_keys.h"
#include "game/puzzle/actor_handler.h"
#include "game/puzzle/brackenfold.h"
#include "game/puzzle/brackenfold_asset_handler.h"
#include "game/puzzle/brackenfold_input_handler.h"
#include "game/puzzle/brackenfold_level_handler.h"
#include "game/puzzle/environment_handler.h"
#include "game/puzzle/grid_handler.h"
#include "game/puzzle/piece_handler.h"
#include "game/puzzle/piece_shapes.h"
#include "game/puzzle/piece_type_handler.h"
#include "game/puzzle/play_area_layout.h"
#include "game/puzzle/start_slots.h"
#include "game/scenes/model_kit.h"
#include "game/scenes/puzzle_templates.h"
#include "game/state/difficulties.h"
#include "game/state/game_manager.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;
using kit::Rgb;

engine::Camera& BuildCamera(engine::World& world) {
  GameObject& object = world.CreateObject("Main Camera");
  object.SetTag(std::string(engine::Camera::kMainCameraTag));
  auto& camera = object.AddComponent<engine::Camera>();
  camera.SetFieldOfView(40.0f);
  camera.SetClipPlanes(0.3f, 200.0f);
  camera.SetBackgroundColor(Rgb(176, 222, 246));
  // Sixty degrees down, from in front of the board; PlayAreaLayout brings it closer
  // once the board's size is known.
  object.GetTransform().SetPosition({0.0f, 22.5f, -13.0f});
  // Turns the camera from where it already stands, so the position is set first. A drop of 22.5
  // over a run of 12.4 gives about 61 degrees.
  object.GetTransform().LookAt({0.0f, 0.0f, -0.6f});
  return camera;
}

std::vector<engine::Ref<GameObject>> BuildStartSlots(engine::World& world) {
  GameObject& slots = world.CreateObject("Start Slots");
  std::vector<engine::Ref<GameObject>> found;
  // PlayAreaLayout sets them out beside the board once its size is known.
  for (int i = 0; i < kStartSlotCount; ++i)
    found.emplace_back(world.CreateObject("Slot" + std::to_string(i), &slots));
  return found;
}

// A collider with nothing to draw, reaching 100 units each way. Its layer is the only one in a
// piece's holdMask, so the ray of a held piece ignores tiles and other pieces.
void BuildDragSurface(engine::World& world) {
  GameObject& surface = world.CreateObject("Drag Surface");
  surface.SetLayer(PuzzleLayers::Get().dragSurface);
  surface.GetTransform().SetPosition({0.0f, -0.12f, 0.0f});
  surface.AddComponent<engine::BoxCollider>().SetSize({200.0f, 0.02f, 200.0f});
}

void ConfigureAssets(BrackenfoldAssetHandler& assets) {
  assets.m_skunkTemplate = engine::AssetRef(kSkunkTemplate);
  assets.m_gridTileTemplate = engine::AssetRef(kTileTemplate);
  assets.m_gridTemplate = engine::AssetRef(kGridTemplate);
  for (const PieceKind& kind : kPieceKinds)
    assets.SetPieceTemplate(kind.type, engine::AssetRef(kind.templateKey));
  // The place in difficultyList is the difficulty's number, so entries are pushed in order, from 0
  // up.
  for (int d = 0; d < kDifficultyCount; ++d) {
    BrackenfoldDifficulty set;
    set.m_friendlyTemplate = engine::AssetRef(DifficultyTemplateKey(d, "Friendly"));
    set.m_blockerTemplate = engine::AssetRef(DifficultyTemplateKey(d, "Blocker"));
    set.m_environmentTemplate = engine::AssetRef(DifficultyTemplateKey(d, "Scenery"));
    set.difficultyColor = kDifficulties[static_cast<std::size_t>(d)].cellColor;
    assets.difficultyList.push_back(std::move(set));
  }
}

}  // namespace

const PuzzleSceneConfig& PuzzleSceneConfig::Shipped() {
  // A function-local static: the files are read on the first call, and later calls return the same
  // object.
  static const PuzzleSceneConfig config{
      BrackenfoldLevelHandler::FromFolder(BrackenfoldLevelHandler::LevelFolder()),
      PieceTypeHandler::FromFile(PieceTypeHandler::DefaultPath()),
      BrackenfoldInputHandler::Shared()};
  return config;
}

void BuildPuzzleScene(engine::World& world, const PuzzleSceneConfig& config) {
  engine::LightingSettings::Of(world).ambientColor = {0.55f, 0.55f, 0.6f, 1.0f};
  engine::Camera& camera = BuildCamera(world);
  BuildDragSurface(world);
  std::vector<engine::Ref<GameObject>> slots = BuildStartSlots(world);

  // Every helper exists before any of them looks its siblings up.
  GameObject& root = world.CreateObject(GameManager::gameId);
  root.SetActive(false);
  ConfigureAssets(root.AddComponent<BrackenfoldAssetHandler>());
  root.AddComponent<GridHandler>();
  auto& pieces = root.AddComponent<PieceHandler>();
  pieces.pieceTypes = config.pieceTypes;
  // The slots are moved out here, so the local list must not be used after this line.
  pieces.defaultPieceTransforms = std::move(slots);
  root.AddComponent<ActorHandler>();
  root.AddComponent<EnvironmentHandler>();
  root.AddComponent<GameAudio>();
  auto& controller = root.AddComponent<Brackenfold>();
  controller.levelHandler = config.levels;
  controller.inputHandler = config.input;
  // The same handler the controller got, so that key play and dragging go through one object.
  root.AddComponent<PieceKeys>().inputHandler = config.input;
  // Added last because it points at the grid, the pieces and the camera, which have to exist by
  // then.
  auto& layout = root.AddComponent<PlayAreaLayout>();
  layout.grid = root.GetComponent<GridHandler>();
  layout.pieces = pieces;
  layout.camera = camera;
  // Only now are the handlers, slots and references all set; switched on earlier, components could
  // start with empty fields.
  root.SetActive(true);
}

}  // namespace game
