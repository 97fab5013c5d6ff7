#pragma once
// The puzzle played by keyboard, for a child who cannot drag. Tab and Shift+Tab
// move the focus through the pieces in their slots' order; Enter or Space picks
// the focused piece up onto the board, the arrows move it a tile at a time, R or
// Space turns it, Enter drops it and Escape puts it back in its slot.
//
// The keys work the pieces through what a finger's press, drag and release do:
// the same pick-up, the same drop (snap onto the tiles or back to the slot), the
// same turn as a tap and the controller's win check after every release. They are
// heard only while the puzzle hears a finger: game input on and the interface's
// gate open. Meanwhile the interface's keyboard selection is held, so that the
// arrows and Enter do not also work the buttons; once the gate closes (a popup)
// the menus have their keys back.

#include <memory>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include "game/puzzle/grid_piece.h"

namespace engine {
class Keyboard;
}

namespace game {

class Brackenfold;
class BrackenfoldInputHandler;

class PieceKeys final : public engine::Component {
 public:
  static inline engine::Ref<PieceKeys> current;
  // Set by the first key that plays in this run; firstPlayedEvent fires then only.
  static inline bool playedThisRun = false;

  [[nodiscard]] GridPiece* Focused() const { return focused_.Get(); }
  [[nodiscard]] GridPiece* Held() const { return held_.Get(); }
  // The keys were heard this frame: game input on and the interface's gate open.
  [[nodiscard]] bool Playing() const { return playing_; }

  // Whose game input switch the keys follow: the puzzle's input handler.
  std::shared_ptr<BrackenfoldInputHandler> inputHandler;
  // The first key that plays, once a run: the interface shows how keys play.
  engine::Event<> firstPlayedEvent;
  // Escape with no piece held: the interface opens its settings popup.
  engine::Event<> pauseEvent;

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  [[nodiscard]] bool Plays(const Brackenfold& controller) const;
  // True when a key of this frame did something.
  bool HandleKeys(Brackenfold& controller, const engine::Keyboard& keyboard);
  bool HandleHeldKeys(Brackenfold& controller, GridPiece& piece, const engine::Keyboard& keyboard);
  void MoveFocus(const Brackenfold& controller, int step);
  void PickUp(const Brackenfold& controller, GridPiece& piece);
  // A step of one tile along the board's axis that looks most like `direction` on
  // screen; refused when it would put more of the piece's cells off the board.
  void Move(const Brackenfold& controller, GridPiece& piece, engine::Vector2 direction);
  void HoldInterfaceKeys(bool held);

  engine::Ref<GridPiece> focused_;
  engine::Ref<GridPiece> held_;
  bool playing_ = false;
  bool interfaceKeysHeld_ = false;
};

}  // namespace game
