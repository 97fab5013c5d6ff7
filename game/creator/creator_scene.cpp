#include "game/creator/creator_scene.h"

#include <string>

#include "engine/render/camera.h"
#include "engine/render/lighting_settings.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widget_factory.h"

#include "game/creator/creator_models.h"
#include "game/creator/creator_test_play.h"
#include "game/creator/level_creator_tumblewick.h"
#include "game/input/player_input.h"
#include "game/input/swipe_direction.h"
#include "game/scenes/model_kit.h"
#include "game/ui/ui_base.h"
#include "game/widgets/custom_canvas_sizer.h"
#include "game/widgets/widget_kit.h"

namespace game {
namespace {

using engine::GameObject;
using kit::Rgb;

void BuildCamera(engine::World& world) {
  GameObject& object = world.CreateObject("Main Camera");
  object.SetTag(std::string(engine::Camera::kMainCameraTag));
  auto& camera = object.AddComponent<engine::Camera>();
  camera.SetFieldOfView(40.0f);
  camera.SetClipPlanes(0.3f, 100.0f);
  camera.SetBackgroundColor(Rgb(176, 222, 246));
  // From in front of the board (-z), so that up on the screen is the next column
  // and right the next row, as the walking rule has them. The board sits right of
  // the middle, clear of the designer panel on the left.
  object.GetTransform().SetPosition({-2.2f, 9.5f, -7.0f});
  object.GetTransform().LookAt({-2.2f, 0.0f, -0.4f});
}

void BuildMeadow(engine::World& world) {
  GameObject& meadow = world.CreateObject("Meadow");
  kit::Part(meadow, "Ground", kit::UnitPlane(), kit::Paint(Rgb(98, 150, 84)),
            {.position = {0.0f, -0.42f, 0.0f}, .scale = {40.0f, 1.0f, 40.0f}});
}

// A small board to start from, so the tool opens on something to look at.
void StarterBoard(LevelCreator_Tumblewick& tool) {
  tool.rows = 4;
  tool.columns = 5;
  tool.blockedTiles = {7, 12};
  tool.winTiles = {19};
  tool.winTilesRot = {0};
  tool.kittenData = {0, 0, 0};
  tool.animalData = {{0, 9, 2}, {3, 15, 1}, {6, 3, 0}};
  tool.fenceData = {{13, 0}, {13, 1}};
}

// The test-play's keyboard instruction, top right, clear of the designer panel.
UIBase& BuildInstruction(engine::World& world) {
  GameObject& canvas = engine::CreateCanvas(world, "CreatorPlay").Owner();
  canvas.AddComponent<widgets::CustomCanvasSizer>();
  auto& ui = canvas.AddComponent<UIBase>();
  engine::RectTransform& line = widgets::Place(canvas, "Instruction", widgets::kTopRight,
                                               {-560.0f, -110.0f}, {1040.0f, 160.0f});
  engine::TextWidget& text = widgets::Label(line, 44.0f);
  text.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
  // It lies on the meadow: the outline is what it reads on.
  text.SetOutlineColor(engine::Color::White());
  text.SetOutlineWidth(widgets::kLegibleOutline);
  ui.txtUndefinedInputType = text;
  return ui;
}

}  // namespace

void BuildCreatorScene(engine::World& world) {
  engine::LightingSettings::Of(world).ambientColor = {0.55f, 0.55f, 0.6f, 1.0f};
  BuildCamera(world);
  BuildMeadow(world);
  GameObject& root = world.CreateObject("LevelCreator");
  // The tool and its test-play exist before either looks the other up.
  root.SetActive(false);
  auto& tool = root.AddComponent<LevelCreator_Tumblewick>();
  tool.tile = CreatorTileTemplate();
  tool.fence = CreatorFenceTemplate();
  tool.kittens = CreatorKittenTemplates();
  tool.animals = CreatorAnimalTemplates();
  tool.tileParent = world.CreateObject("Tiles", &root);
  tool.fencesParent = world.CreateObject("Fences", &root);
  tool.kittenParent = world.CreateObject("Kitten", &root);
  tool.sheepParent = world.CreateObject("Sheep", &root);
  StarterBoard(tool);
  auto& testPlay = root.AddComponent<CreatorTestPlay>();
  testPlay.creator = tool;
  testPlay.interface = BuildInstruction(world);
  // Test-play's commands: the board seen square on, so swipes go along the screen's axes.
  root.AddComponent<SwipeDirection>().diagonalSwipe = false;
  root.AddComponent<PlayerInput>();
  root.SetActive(true);
  tool.SpawnFullBoard();
}

void RegisterCreatorScene(engine::World& world) {
  world.RegisterScene(kCreatorScene, BuildCreatorScene);
}

}  // namespace game
