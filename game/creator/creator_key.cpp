#include "game/creator/creator_key.h"

#include "engine/core/log.h"
#include "engine/input/keyboard.h"
#include "engine/scene/world.h"

#include "game/creator/creator_scene.h"
#include "game/flow/scene_cover.h"
#include "game/state/scene_names.h"

namespace game {
namespace {

class CreatorKey final : public engine::Component {
 protected:
  void OnUpdate() override {
    if (F9Pressed()) Ask();
    if (!asked_ || SceneCoverIsUp()) return;
    asked_ = false;
    if (GetWorld().ActiveSceneName() != kCreatorScene) GetWorld().LoadScene(kCreatorScene);
  }

 private:
  [[nodiscard]] bool F9Pressed() const {
    const engine::Keyboard* keyboard = GetWorld().Input().GetKeyboard();
    return keyboard && keyboard->GetKey(engine::Key::F9).WasPressedThisFrame();
  }

  void Ask() {
    // The start-up hands over to the title by itself, which would take the
    // creator away again.
    if (GetWorld().ActiveSceneName() == kFirstScene) {
      engine::Log::Dev("F9 opens the level creator once the start-up is over.");
      return;
    }
    asked_ = true;
    // A story or a loading screen ends in a switch of its own, which would take
    // the creator away, and it would catch the designer's clicks meanwhile.
    if (SceneCoverIsUp())
      engine::Log::Dev("F9 opens the level creator once the cover over the scene is gone.");
  }

  bool asked_ = false;
};

}  // namespace

void ListenForCreatorKey(engine::World& world) {
  engine::GameObject& listener = world.CreateObject("CreatorKey");
  listener.AddComponent<CreatorKey>();
  world.KeepAcrossScenes(listener);
}

}  // namespace game
