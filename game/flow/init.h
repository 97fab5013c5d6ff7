#pragma once
// The boot component of the scene "Init": it brings in the saved state and the
// translations, then asks the scene loader for the title scene.
//
// The state and the translations are read when the component is made, not when
// its scene starts: both reads are synchronous, and a run that opens a scene
// straight over the boot (`--level`) replaces the boot scene before its first
// frame, yet needs them all the same.

#include "engine/scene/component.h"

namespace game {

class Init final : public engine::Component {
 protected:
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace game
