#include "game/creator/creator_key.h"

#include "engine/input/keyboard.h"
#include "engine/scene/world.h"

#include "game/creator/creator_scene.h"

namespace game {
namespace {

class CreatorKey final : public engine::Component {
 protected:
  void OnUpdate() override {
    const engine::Keyboard* keyboard = GetWorld().Input().GetKeyboard();
    if (!keyboard || !keyboard->GetKey(engine::Key::F9).WasPressedThisFrame()) return;
    if (GetWorld().ActiveSceneName() != kCreatorScene) GetWorld().LoadScene(kCreatorScene);
  }
};

}  // namespace

void ListenForCreatorKey(engine::World& world) {
  engine::GameObject& listener = world.CreateObject("CreatorKey");
  listener.AddComponent<CreatorKey>();
  world.KeepAcrossScenes(listener);
}

}  // namespace game
