#include "game/scenes/title_scene.h"

#include <string>

#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/scenes/model_kit.h"
#include "game/ui/title_screen.h"

namespace game {

void BuildTitleScene(engine::World& world) {
  engine::GameObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.SetTag(std::string(engine::Camera::kMainCameraTag));
  cameraObject.AddComponent<engine::Camera>().SetBackgroundColor(kit::Rgb(176, 222, 246));
  world.CreateObject("TitleScreen").AddComponent<TitleScreen>();
}

}  // namespace game
