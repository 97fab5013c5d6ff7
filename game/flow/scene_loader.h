#pragma once
// Carries out every scene switch of the app: the named scene replaces the
// current one, but not before the run's minimum start-up time has passed, and
// leaving the boot scene also waits for the logo screen to be in place. It lives
// across scene switches.

#include <string>

#include "engine/core/sequence.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class SceneLoader final : public engine::Component {
 public:
  static inline engine::Ref<SceneLoader> current;

  // Starts LoadSceneAsync on this loader.
  void LoadScene(std::string scene);
  // The switch itself, one step per frame; other components may start it on
  // `current` themselves. A member sequence for this loader only.
  engine::Sequence LoadSceneAsync(std::string scene);

 protected:
  void OnCreate() override;
};

}  // namespace game
