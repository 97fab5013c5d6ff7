/*
 * Watches for F9 on a listener object that outlives scene changes and loads the level creator's
 * scene. The key is tested first, then the active scene decides whether anything is loaded.
 */
#include "game/creator/creator_key.h"

#include "engine/core/log.h"
#include "engine/input/keyboard.h"
#include "engine/scene/world.h"

#include "game/creator/creator_scene.h"
#include "game/scenes/scene_catalog.h"

namespace game {
namespace {

class CreatorKey final : public engine::Component {
 protected:
  void OnUpdate() override {
    const engine::Keyboard* keyboard = GetWorld().Input().GetKeyboard();
    if (!keyboard || !keyboard->GetKey(engine::Key::F9).WasPressedThisFrame()) return;
    const std::string& scene = GetWorld().ActiveSceneName();
    // The start-up hands over to the title by itself, which would take the
    // creator away again.
    if (scene == kFirstScene) {
      engine::Log::Dev("F9 opens the level creator once the start-up is over.");
      return;
    }
    // F9 inside the creator does nothing: loading the scene again would put the starter board in
    // place of the one being designed.
    if (scene != kCreatorScene) GetWorld().LoadScene(kCreatorScene);
  }
};

}  // namespace

void ListenForCreatorKey(engine::World& world) {
  engine::GameObject& listener = world.CreateObject("CreatorKey");
  listener.AddComponent<CreatorKey>();
  world.KeepAcrossScenes(listener);
}

}  // namespace game
