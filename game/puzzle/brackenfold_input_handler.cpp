/*
 * Turns the notifications of two input maps into plain events. OnEnable creates the definition and
 * registers this object with both maps, after which OnClick and OnTap hand each notification to
 * Pass with their own pair of events. Pass drops what the gate blocks and raises the press or
 * release event for the rest.
 */
#include "game/puzzle/brackenfold_input_handler.h"

#include "game/puzzle/interaction_gate.h"

namespace game {

// Members are destroyed after this body, so gameInput still exists while its maps are switched
// off.
BrackenfoldInputHandler::~BrackenfoldInputHandler() { OnDisable(); }

const std::shared_ptr<BrackenfoldInputHandler>& BrackenfoldInputHandler::Shared() {
  // Initialised once, on the first call; the static keeps its own share, so the handler outlives
  // the scenes that use it.
  static const std::shared_ptr<BrackenfoldInputHandler> handler = [] {
    auto made = std::make_shared<BrackenfoldInputHandler>();
    made->OnEnable();
    return made;
  }();
  return handler;
}

void BrackenfoldInputHandler::OnEnable() {
  if (gameInput) return;
  gameInput = BrackenfoldInput::Create();
  if (!gameInput) return;
  gameInput->BrackenfoldPC().SetCallbacks(this);
  gameInput->BrackenfoldTouch().SetCallbacks(this);
  EnableControls();
}

void BrackenfoldInputHandler::OnDisable() { DisableControls(); }

void BrackenfoldInputHandler::EnableControls() {
  if (!gameInput) return;
  gameInput->BrackenfoldTouch().Enable();
  gameInput->BrackenfoldPC().Disable();
}

void BrackenfoldInputHandler::DisableControls() {
  if (!gameInput) return;
  gameInput->BrackenfoldPC().Disable();
  gameInput->BrackenfoldTouch().Disable();
}

bool BrackenfoldInputHandler::ControlsEnabled() const {
  return gameInput && gameInput->BrackenfoldTouch().Enabled();
}

void BrackenfoldInputHandler::OnClick(const BrackenfoldInput::CallbackContext& context) {
  Pass(context, ClickPerformedEvent, ClickCancelEvent, InputTypes::Mouse);
}

void BrackenfoldInputHandler::OnTap(const BrackenfoldInput::CallbackContext& context) {
  Pass(context, TapPerformedEvent, TapCancelEvent, InputTypes::Touch);
}

void BrackenfoldInputHandler::Pass(const BrackenfoldInput::CallbackContext& context,
                                   engine::Event<>& performed, engine::Event<>& cancelled,
                                   InputTypes kind) {
  // Releases are dropped too: a held piece then stays held until a release passes.
  if (const InteractionGate* gate = InteractionGate::Current(); gate && gate->BlocksInput()) return;
  engine::Event<>* event = nullptr;
  if (context.Performed()) {
    event = &performed;
  } else if (context.Cancelled()) {
    event = &cancelled;
  } else {
    // The started phase ends here, leaving inputType untouched.
    return;
  }
  // Written before the event is raised, so subscribers read the pointer kind that belongs to it.
  inputType = kind;
  event->Invoke();
}

}  // namespace game
