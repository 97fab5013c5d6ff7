#pragma once
// Bounds a horizontal scroll view: the content stays between its rest position
// and maxX canvas units to the left of it, whatever the drag.

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/scroll_view.h"

namespace game {

class ScrollRectController final : public engine::Component {
 public:
  // How far the content may scroll to the left; negated at start.
  float maxX = 0.0f;
  // The scroll view on the same object, taken at start.
  engine::Ref<engine::ScrollView> scrollRect;

  // Bound to the scroll view's change notification.
  void OnValueChanged();

 protected:
  void OnStart() override;

 private:
  engine::ScopedConnection changed_;
};

}  // namespace game
