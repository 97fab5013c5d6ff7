#pragma once
// The hint button's work: it asks the solver which piece the board needs next and
// shows that piece's ghost, turned as it must lie, over its place on the board,
// pulsing for three seconds; or, when the board holds only pieces that lie wrong,
// pulses a ghost over the one to lift. Refused while the puzzle takes no input.
// Nothing is counted or saved: stars, moves and the clock go on as they were.

#include <optional>

#include "engine/core/event.h"
#include "engine/core/sequence.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"

#include "game/puzzle/solver/level_hint.h"

namespace game {

class Brackenfold;

class PuzzleHint final : public engine::Component {
 public:
  static constexpr float kShowSeconds = 3.0f;
  static constexpr float kPulseSeconds = 0.75f;
  static inline engine::Ref<PuzzleHint> current;

  void ShowHint();
  // Whether the button has been taken since the puzzle scene began.
  [[nodiscard]] bool Asked() const { return asked_; }
  // The hint last given; none when the board needed none.
  [[nodiscard]] const std::optional<PieceHint>& LastHint() const { return lastHint_; }
  [[nodiscard]] bool IsShowing() const { return ghost_.Get() != nullptr; }
  [[nodiscard]] const engine::GameObject* Ghost() const { return ghost_.Get(); }

  // Set by the scene builder.
  engine::Ref<engine::Button> hintButton;

 protected:
  void OnCreate() override { current = *this; }
  void OnStart() override;

 private:
  // The hinted piece's ghost where the hint puts it; none when the board lacks it.
  [[nodiscard]] engine::GameObject* BuildGhost(Brackenfold& controller, const PieceHint& hint);
  void ClearGhost();
  // A member sequence, started on this component only.
  engine::Sequence Pulse();

  bool asked_ = false;
  std::optional<PieceHint> lastHint_;
  engine::Ref<engine::GameObject> ghost_;
  engine::SequenceHandle pulse_;
  engine::ScopedConnection click_;
};

}  // namespace game
