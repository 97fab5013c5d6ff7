#pragma once
// The game's input handler: a configuration object that owns one instance of the
// puzzle's input definition and turns its Click and Tap notifications into four
// plain press and release events, plus the kind of pointer that spoke last.

#include <memory>

#include "engine/core/event.h"

#include "game/puzzle/brackenfold_input.h"
#include "game/puzzle/input_types.h"

namespace game {

// The controller and the pieces subscribe to the events. While the in-game
// interface holds input back (InteractionGate), notifications are dropped.
// The handler is shared: the puzzle scene, its pieces and the templates that make
// them each hold it, so it lives as long as the last of them, whoever made it. The
// app uses the one instance Shared() gives; a test may make its own. A map listens to the input
// system that is current when it is switched on, the active world's, so
// EnableControls() at the start of a new scene finds that scene's world.
class BrackenfoldInputHandler final : public BrackenfoldInput::IBrackenfoldPCActions,
                                      public BrackenfoldInput::IBrackenfoldTouchActions {
 public:
  BrackenfoldInputHandler() = default;
  BrackenfoldInputHandler(const BrackenfoldInputHandler&) = delete;
  BrackenfoldInputHandler& operator=(const BrackenfoldInputHandler&) = delete;
  ~BrackenfoldInputHandler() override;

  // The app's handler, enabled when first asked for.
  [[nodiscard]] static const std::shared_ptr<BrackenfoldInputHandler>& Shared();

  // What loading the configuration does: the first time, make the definition,
  // register as receiver of both maps and switch game input on. Later calls do
  // nothing. A shipped definition that cannot be used gives way to the built-in
  // copy (BrackenfoldInput::Create); only if that failed too would input stay off,
  // with the next call trying again.
  void OnEnable();
  // What unloading does: DisableControls().
  void OnDisable();

  // Game input on: the touch map on, the pointer map off.
  void EnableControls();
  // Game input off: the pointer map off, then the touch map.
  void DisableControls();
  // Game input is on: from EnableControls() until DisableControls().
  [[nodiscard]] bool ControlsEnabled() const;

  void OnClick(const BrackenfoldInput::CallbackContext& context) override;
  void OnTap(const BrackenfoldInput::CallbackContext& context) override;

  std::unique_ptr<BrackenfoldInput> gameInput;
  engine::Event<> ClickPerformedEvent;
  engine::Event<> ClickCancelEvent;
  engine::Event<> TapPerformedEvent;
  engine::Event<> TapCancelEvent;
  InputTypes inputType = InputTypes::Mouse;

 private:
  void Pass(const BrackenfoldInput::CallbackContext& context, engine::Event<>& performed,
            engine::Event<>& cancelled, InputTypes kind);
};

}  // namespace game
