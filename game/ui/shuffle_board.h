#pragma once
// Rebuilds the board in place for the level now in the run state: the old pieces
// and animals go, and the win's confetti with them, the counters are reset, and
// the clock starts again once the new board is ready.

#include "engine/core/sequence.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class GameUI;

class ShuffleBoard final : public engine::Component {
 public:
  static inline engine::Ref<ShuffleBoard> current;

  // A sequence for the interface to run (it holds no reference to this
  // component): it ends once the new level is set up.
  [[nodiscard]] engine::Sequence Shuffle(engine::Ref<GameUI> ui) const;

 protected:
  void OnCreate() override { current = *this; }
};

}  // namespace game
