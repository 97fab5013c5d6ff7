#pragma once
// The in-game interface's say on whether the puzzle hears the player: input is
// held back while the settings popup is open or before interaction is allowed.

#include <concepts>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

// The interface component implements this and registers itself as the current
// gate when it is made; with no gate, or once it is destroyed, everything passes.
class InteractionGate {
 public:
  virtual ~InteractionGate() = default;

  [[nodiscard]] virtual bool IsShowingSettingsPopup() const = 0;
  [[nodiscard]] virtual bool CanInteract() const = 0;
  [[nodiscard]] bool BlocksInput() const { return IsShowingSettingsPopup() || !CanInteract(); }

  // Held by Ref, so that a destroyed interface reads as no gate.
  template <typename T>
  requires std::derived_from<T, engine::Component> && std::derived_from<T, InteractionGate>
  static void SetCurrent(T& gate) {
    current_ = engine::Ref<engine::Component>(static_cast<engine::Component&>(gate));
  }
  static void ClearCurrent() { current_.Reset(); }
  [[nodiscard]] static const InteractionGate* Current() {
    return dynamic_cast<const InteractionGate*>(current_.Get());
  }

 private:
  static inline engine::Ref<engine::Component> current_;
};

}  // namespace game
