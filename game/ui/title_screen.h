#pragma once
// The controller of the title scene, the app's home. For now it holds the main
// menu: its Play button starts level 1 through the loading screen. The scene's
// start hides the loading screen, and the guarded buttons answer from 1 s after it.

#include "engine/core/sequence.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class TitleScreen final : public engine::Component {
 public:
  static inline engine::Ref<TitleScreen> current;
  static constexpr int kFirstLevelPicture = 0;

  // Makes slot 1 current when no slot is, then starts the first level behind the
  // loading screen. Ignored while busy or in the first second.
  void Play();

  bool isBusy = false;
  bool canInteract = false;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  // A member sequence, started on this title screen only.
  engine::Sequence SetCanInteractDelayed();
};

}  // namespace game
