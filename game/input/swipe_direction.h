#pragma once
// The board's swipe rule, set in configuration: along the diagonals or along the
// screen's axes. The board input reads it when it starts.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class SwipeDirection final : public engine::Component {
 public:
  static inline engine::Ref<SwipeDirection> current;

  // "THIS DETERMINES WHETHER TO USE DIAGONAL SWIPE OR HORIZONTAL/VERTICAL SWIPE"
  bool diagonalSwipe = true;

  [[nodiscard]] bool DiagonalSwipe() const { return diagonalSwipe; }

 protected:
  void OnCreate() override { current = *this; }
  void OnDestroy() override {
    if (current.Get() == this) current = nullptr;
  }
};

}  // namespace game
