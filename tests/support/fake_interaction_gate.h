#pragma once
// Stands in for the in-game interface where input asks it whether to act.

#include "engine/scene/component.h"

#include "game/puzzle/interaction_gate.h"

namespace testing_support {

class FakeGameUI : public engine::Component, public game::InteractionGate {
 public:
  bool isShowingSettingsPopup = false;
  bool canInteract = true;

  [[nodiscard]] bool IsShowingSettingsPopup() const override { return isShowingSettingsPopup; }
  [[nodiscard]] bool CanInteract() const override { return canInteract; }

 protected:
  void OnCreate() override { SetCurrent(*this); }
};

}  // namespace testing_support
